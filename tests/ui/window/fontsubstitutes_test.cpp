// The described Windows families, asked for by name once the program has
// started, draw in their stand-ins, in the face of the asked weight.
// SPDX-License-Identifier: MIT

#include "fontsubstitutes.h"
#include "programstart.h"

#include <QFont>
#include <QFontInfo>
#include <QtTest>

class FontSubstitutesTest : public QObject {
    Q_OBJECT

private slots:
    void DescribedFamilyDrawsInItsStandIn_data();
    void DescribedFamilyDrawsInItsStandIn();
};

void FontSubstitutesTest::DescribedFamilyDrawsInItsStandIn_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("face");
    const auto row = [](const char* name, const char* asked, QFont::Weight weight, const char* family,
                        const char* face) {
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
    const QFontInfo drawn(font);
    QCOMPARE(drawn.family(), family);
    QCOMPARE(drawn.styleName(), face);
    QCOMPARE(kelvra::SubstituteFamily(asked), family);
}

int main(int argc, char* argv[])
{
    const auto app = kelvra::StartApplication(argv[0]);
    if (!app)
        return 1;
    FontSubstitutesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fontsubstitutes_test.moc"
