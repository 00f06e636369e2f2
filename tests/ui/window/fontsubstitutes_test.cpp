// The described Windows families, asked for by name once the program has
// started, draw in their stand-ins, in the face of the asked weight; the
// stand-ins go in before the application object, and fontconfig's answer to
// the rules is checked.
// SPDX-License-Identifier: MIT

#include "fontsubstitutes.h"
#include "programstart.h"

#include <QFont>
#include <QFontInfo>
#include <QtTest>

// Checks that families with a substitute are drawn in it at the weight asked for, that the
// substitutes are in place when the tests run, that a later install is refused, and how fontconfig
// rule text is judged. The custom main starts the program through kelvra::StartApplication before
// qExec, so every test sees the state that start left. The data rows differ by platform: on
// Windows the listed families are expected to stay themselves, and fontconfig rules are never
// taken. Each drawing check goes through QFontInfo, which reports the family and face actually
// matched rather than the ones asked for.
class FontSubstitutesTest : public QObject {
    Q_OBJECT

private slots:
    void DescribedFamilyDrawsInItsStandIn_data();
    void DescribedFamilyDrawsInItsStandIn();
    void StandInsWentInBeforeTheApplication();
    void StandInsRefusedOnceTheApplicationExists();
    void FontconfigRulesAreChecked_data();
    void FontconfigRulesAreChecked();
};

void FontSubstitutesTest::DescribedFamilyDrawsInItsStandIn_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("face");
    const auto row = [](const char* name, const char* asked, QFont::Weight weight, const char* family,
                        const char* face) {
        // The weight is stored as an int column and cast back to QFont::Weight in the test.
        QTest::newRow(name) << QString::fromLatin1(asked) << int(weight) << QString::fromLatin1(family)
                            << QString::fromLatin1(face);
    };
#ifdef Q_OS_WIN
    row("Arial stays", "Arial", QFont::Normal, "Arial", "Regular");
    row("Segoe UI stays", "Segoe UI", QFont::Normal, "Segoe UI", "Regular");
#else
    row("Arial in Liberation Sans", "Arial", QFont::Normal, "Liberation Sans", "Regular");
    row("bold Arial in Liberation Sans Bold", "Arial", QFont::Bold, "Liberation Sans", "Bold");
    row("Segoe UI in Lato", "Segoe UI", QFont::Normal, "Lato", "Regular");
    row("bold Segoe UI in Lato Bold", "Segoe UI", QFont::Bold, "Lato", "Bold");
    row("Segoe UI Semibold in Lato Semibold", "Segoe UI Semibold", QFont::Normal, "Lato Semibold",
        "Semibold");
    // Name matching is expected to ignore letter case, so the lower-case request gets the same
    // substitute as the capitalised one.
    row("a name in other letter case", "segoe ui semibold", QFont::Normal, "Lato Semibold", "Semibold");
    row("a family without a stand-in keeps its own", "DejaVu Sans", QFont::Normal, "DejaVu Sans", "Book");
#endif
}

void FontSubstitutesTest::DescribedFamilyDrawsInItsStandIn()
{
    QFETCH(QString, asked);
    QFETCH(int, weight);
    QFETCH(QString, family);
    QFETCH(QString, face);
    QFont font(asked);
    font.setPixelSize(13);
    font.setWeight(QFont::Weight(weight));
    // QFontInfo resolves the font against the installed fonts, so its family() is what will be
    // drawn, while font.family() would still return the asked name.
    const QFontInfo drawn(font);
    QCOMPARE(drawn.family(), family);
    QCOMPARE(drawn.styleName(), face);
    // The lookup function is expected to agree with the family the font system chose.
    QCOMPARE(kelvra::SubstituteFamily(asked), family);
}

void FontSubstitutesTest::StandInsWentInBeforeTheApplication()
{
    // The program's start put them in, before it made the application object.
    QVERIFY(kelvra::FontSubstitutesInPlace());
}

void FontSubstitutesTest::StandInsRefusedOnceTheApplicationExists()
{
    // The application object already exists by now, so a second install is expected to report
    // false.
    QVERIFY(!kelvra::InstallFontSubstitutes());
    // What the start put in stays.
    QVERIFY(kelvra::FontSubstitutesInPlace());
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(),
             kelvra::SubstituteFamily(QStringLiteral("Arial")));
}

void FontSubstitutesTest::FontconfigRulesAreChecked_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("taken");
#ifdef Q_OS_WIN
    QTest::newRow("no fontconfig") << QStringLiteral("<?xml version=\"1.0\"?><fontconfig/>") << false;
#else
    QTest::newRow("an alias") << QStringLiteral(
                                     "<?xml version=\"1.0\"?><fontconfig><alias><family>Kelvra Test "
                                     "Face</family><prefer><family>DejaVu "
                                     "Sans</family></prefer></alias></fontconfig>")
                              << true;
    // A well-formed fontconfig document with no rules is expected to be taken, just like one that
    // carries an alias.
    QTest::newRow("no rules") << QStringLiteral("<?xml version=\"1.0\"?><fontconfig/>") << true;
    // Rule text that is not complete, well-formed XML is expected to be refused, whether an
    // element is left open or the text is not XML at all.
    QTest::newRow("an element left open")
        << QStringLiteral("<?xml version=\"1.0\"?><fontconfig><alias>") << false;
    QTest::newRow("not XML") << QStringLiteral("Arial = Liberation Sans") << false;
    QTest::newRow("empty") << QString() << false;
#endif
}

void FontSubstitutesTest::FontconfigRulesAreChecked()
{
    QFETCH(QString, rules);
    QFETCH(bool, taken);
    QCOMPARE(kelvra::AddFontconfigRules(rules.toStdString()), taken);
}

int main(int argc, char* argv[])
{
    // The start must come before qExec so that the substitutes are installed before the
    // application object exists. app is kept until main returns, and a failed start ends the run
    // with 1 before any test runs.
    const auto app = kelvra::StartApplication(argv[0]);
    if (!app)
        return 1;
    FontSubstitutesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fontsubstitutes_test.moc"
