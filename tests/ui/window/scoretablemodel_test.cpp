// The score sheet's table model under Qt's model checker while legs are played.
// SPDX-License-Identifier: MIT

#include "match/match.h"
#include "match/matchview.h"
#include "scoretablemodel.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <string>

using namespace kelvra;

namespace {

// The board the match draws on: only the entry box and the option matter here.
class ScriptedBoard final : public MatchView {
public:
    // The text EditEx1Text returns. The test writes each typed visit here before calling
    // EnterVisit.
    std::string entry;

    [[nodiscard]] std::string EditEx1Text() const override { return entry; }
    void SetEditEx1Text(std::string_view text) override { entry = text; }
    void SetEditEx1Color(Color /*color*/) override {}
    void SelectAllEditEx1() override {}
    void SetLabel1Caption(std::string_view /*caption*/) override {}
    void SetLabel2Caption(std::string_view /*caption*/) override {}
    void SetImage1Visible(bool /*visible*/) override {}
    void SetImage2Visible(bool /*visible*/) override {}
    // The option always reads as checked, so the match never sees it switched off.
    [[nodiscard]] bool CheckBox1Checked() const override { return true; }
    void SetCheckBox1Checked(bool /*checked*/) override {}
    [[nodiscard]] std::string Edit1Text() const override { return "501"; }
    void SetEdit1Text(std::string_view /*text*/) override {}
    [[nodiscard]] bool Panel4Visible() const override { return false; }
    void SetPanel4Visible(bool /*visible*/) override {}
};

// No settings file: every leg starts from 501 with the exact-checkout option.
const std::string NoSettingsFolder = "/nonexistent-kelvra-test-folder";

} // namespace

class ScoreTableModelTest : public QObject {
    Q_OBJECT

private slots:
    void FollowsTheLegStepByStep_data();
    void FollowsTheLegStepByStep();
};

void ScoreTableModelTest::FollowsTheLegStepByStep_data()
{
    // Each step of the script: a typed visit, "undo" or "new game"; after it,
    // the model's notices in the order they came ("" for none).
    QTest::addColumn<QStringList>("steps");
    // One string per step: that step's notices joined with commas, for example "inserted 0,changed
    // 0" if a step sent two.
    QTest::addColumn<QStringList>("notices");
    QTest::newRow("the opener appends a row, the other completes it")
        << QStringList{"60", "100", "45"} << QStringList{"inserted 0", "changed 0", "inserted 1"};
    // The last visit, 181, must leave the model silent: no insert, change, remove or reset.
    QTest::newRow("busts append and complete rows, a refused visit tells nothing")
        << QStringList{"180", "180", "180", "180", "150", "150", "181"}
        << QStringList{"inserted 0", "changed 0", "inserted 1", "changed 1", "inserted 2", "changed 2", ""};
    QTest::newRow("undo of a completing visit changes its row")
        << QStringList{"60", "100", "undo", "100"}
        << QStringList{"inserted 0", "changed 0", "changed 0", "changed 0"};
    QTest::newRow("undo of the opener's visit removes its row")
        << QStringList{"60", "100", "45", "undo", "undo", "undo"}
        << QStringList{"inserted 0", "changed 0", "inserted 1", "removed 1", "changed 0", "removed 0"};
    QTest::newRow("undo on an empty sheet tells nothing") << QStringList{"undo"} << QStringList{""};
    QTest::newRow("a new game resets the model")
        << QStringList{"60", "100", "45", "new game", "20", "40"}
        << QStringList{"inserted 0", "changed 0", "inserted 1", "reset", "inserted 0", "changed 0"};
    QTest::newRow("a new game on an empty sheet resets it too")
        << QStringList{"new game"} << QStringList{"reset"};
    QTest::newRow("a leg played out, taken back and started anew")
        << QStringList{"180",  "60",   "180",      "undo", "100",  "141",
                       "undo", "undo", "new game", "100",  "undo", "undo"}
        << QStringList{"inserted 0", "changed 0", "inserted 1", "removed 1",  "inserted 1", "changed 1",
                       "changed 1",  "removed 1", "reset",      "inserted 0", "removed 0",  ""};
}

void ScoreTableModelTest::FollowsTheLegStepByStep()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, notices);
    // There must be exactly one expected notice string per step, or notices[k] below would run
    // past the end.
    QCOMPARE(steps.size(), notices.size());

    ScriptedBoard board;
    Match match(board, NoSettingsFolder);
    match.FormCreate();
    ScoreTableModel model(match);
    // Fails the test at the first notice that breaks Qt's model rules.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QStringList heard;
    // Formats a row range as "3" for a single row or "2-4" for several, matching the notice
    // strings.
    const auto rows = [](int first, int last) {
        return first == last ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last);
    };
    // The lambdas capture heard by reference and use this as their context object. Every signal
    // the model sends during a step lands in heard in the order it was sent.
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex&, int first, int last) {
        heard << QStringLiteral("inserted ") + rows(first, last);
    });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex&, int first, int last) {
        heard << QStringLiteral("removed ") + rows(first, last);
    });
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // A change counts as whole-row only if it spans column 0 through the last score
                // field. Otherwise " in part" is appended, which no expected notice contains, so
                // any partial-row update fails the comparison.
                const bool wholeRows = topLeft.column() == 0 && bottomRight.column() == ScoreFieldCount - 1;
                heard << QStringLiteral("changed ") + rows(topLeft.row(), bottomRight.row()) +
                             (wholeRows ? QString() : QStringLiteral(" in part"));
            });
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { heard << QStringLiteral("reset"); });

    for (qsizetype k = 0; k < steps.size(); ++k) {
        // heard is cleared before each step so that each comparison sees only that step's notices.
        // A step with none joins to "", as the data expects.
        heard.clear();
        const QString& step = steps[k];
        // "undo" calls aTorolExecute, "new game" calls aUjExecute, and any other step is typed
        // into the entry box and entered as a visit.
        if (step == QLatin1String("undo")) {
            match.aTorolExecute();
        } else if (step == QLatin1String("new game")) {
            match.aUjExecute();
        } else {
            board.entry = step.toStdString();
            match.EnterVisit();
        }
        QCOMPARE(heard.join(QLatin1Char(',')), notices[k]);

        // What the grids read is what the sheet holds.
        const ScoreTable& table = match.Table();
        // After every step the model must mirror the table. The row counts must match. Each cell's
        // EditRole value must be invalid exactly where the table's field is empty, and otherwise
        // equal the same integer.
        QCOMPARE(model.rowCount(), table.RecordCount());
        for (int row = 0; row < table.RecordCount(); ++row) {
            for (int column = 0; column < ScoreFieldCount; ++column) {
                const FieldValue value = table.Value(row, static_cast<ScoreField>(column));
                const QVariant shown = model.data(model.index(row, column), Qt::EditRole);
                QCOMPARE(shown.isValid(), value.has_value());
                if (value)
                    QCOMPARE(shown.toInt(), *value);
            }
        }
    }
}

// QTEST_GUILESS_MAIN starts a QCoreApplication only, since the model and its tester need no
// widgets.
QTEST_GUILESS_MAIN(ScoreTableModelTest)
#include "scoretablemodel_test.moc"
