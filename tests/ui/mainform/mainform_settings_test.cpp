// The settings round trip through a real Kelvra.ini beside the test program:
// the window loads it when it is made and writes the settings panel back
// when it closes, by its close box and by "Bezár" alike.
// SPDX-License-Identifier: MIT
//
// The folders are fixed once per process, so main() puts the file beside
// the program before it does what the program does, and removes it at the end.

#include "mainformtest.h"

#include <QFile>
#include <QToolButton>

#include <cstdio>
#include <fstream>

using namespace kelvra;
using namespace kelvra::mainformtest;

namespace {

QString SettingsPath()
{
    return QString::fromStdString(
        kelvra::SettingsFilePathIn(kelvra::GetAppFolder(), kelvra::NativePathStyle));
}

void WriteSettings(const QByteArray& contents)
{
    std::ofstream file(SettingsPath().toStdString(), std::ios::binary | std::ios::trunc);
    file.write(contents.constData(), contents.size());
}

QByteArray ReadSettings()
{
    QFile file(SettingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

const QByteArray Stored = "[Def]\r\nIndul=501\r\nKellKiszallo=1\r\n";

} // namespace

class MainFormSettingsTest : public WindowTest {
    Q_OBJECT

public:
    MainFormSettingsTest() : WindowTest(OpenBefore::Never) {}

private slots:
    void initTestCase();
    void init();

    void LoadShowsTheStoredSettings_data();
    void LoadShowsTheStoredSettings();
    void ClosingWritesThePanelBack_data();
    void ClosingWritesThePanelBack();
    void EnterInTheStartScoreBoxSavesNothing();

private:
    void MakeWindow();
};

void MainFormSettingsTest::initTestCase()
{
    WindowTest::initTestCase();
    // The file beside the program made it the settings folder.
    QCOMPARE(kelvra::DataFolder(), kelvra::AppFolder());
}

void MainFormSettingsTest::init() { WriteSettings(Stored); }

void MainFormSettingsTest::MakeWindow()
{
    QString failure;
    QVERIFY2(OpenWindow(window, c, failure), qPrintable(failure));
}

void MainFormSettingsTest::LoadShowsTheStoredSettings_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("startScore");
    QTest::addColumn<bool>("exactCheckout");
    QTest::newRow("301 without exact checkout")
        << QByteArray("[Def]\r\nIndul=301\r\nKellKiszallo=0\r\n") << "301" << false;
    QTest::newRow("701 with exact checkout")
        << QByteArray("[Def]\r\nIndul=701\r\nKellKiszallo=1\r\n") << "701" << true;
    QTest::newRow("missing keys give 501 and exact checkout") << QByteArray("[Def]\r\n") << "501" << true;
}

void MainFormSettingsTest::LoadShowsTheStoredSettings()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, startScore);
    QFETCH(bool, exactCheckout);
    WriteSettings(contents);
    MakeWindow();

    QCOMPARE(c.Edit1->text(), startScore);
    QCOMPARE(c.CheckBox1->isChecked(), exactCheckout);
    QCOMPARE(c.Label1->text(), startScore);
    QCOMPARE(c.Label2->text(), startScore);

    // The option acts on the leg: 9 more than needed busts only with it.
    const int needed = startScore.toInt() - 180 - 180;
    TypeVisit(c, QStringLiteral("180"));
    TypeVisit(c, QStringLiteral("0"));
    TypeVisit(c, QStringLiteral("180"));
    TypeVisit(c, QStringLiteral("0"));
    TypeVisit(c, QString::number(needed + 9));
    QCOMPARE(c.Label1->text(), exactCheckout ? QString::number(needed) : QStringLiteral("-9"));
}

void MainFormSettingsTest::ClosingWritesThePanelBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the window's close box") << "close";
    QTest::newRow("the action Bezár") << "aBezar";
    QTest::newRow("the tool button Bezár") << "button";
}

void MainFormSettingsTest::ClosingWritesThePanelBack()
{
    QFETCH(QString, how);
    MakeWindow();
    QTest::keyClick(c.EditEx1, Qt::Key_F6);
    QVERIFY(c.Panel4->isVisible());
    QTest::mouseClick(c.CheckBox1, Qt::LeftButton, {}, QPoint(8, c.CheckBox1->height() / 2));
    QVERIFY(!c.CheckBox1->isChecked());
    c.Edit1->setFocus(Qt::TabFocusReason);
    c.Edit1->selectAll();
    QTest::keyClicks(c.Edit1, QStringLiteral("701"));
    QCOMPARE(ReadSettings(), Stored); // nothing is written before closing

    if (how == QLatin1String("close")) {
        QVERIFY(window->close());
    } else if (how == QLatin1String("aBezar")) {
        c.aBezar->trigger();
    } else {
        auto* toolBar = window->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        QVERIFY(toolBar);
        QWidget* button = toolBar->widgetForAction(c.aBezar);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY(!window->isVisible());
    QCOMPARE(ReadSettings(), QByteArray("[Def]\r\nIndul=701\r\nKellKiszallo=0\r\n"));
}

void MainFormSettingsTest::EnterInTheStartScoreBoxSavesNothing()
{
    MakeWindow();
    QTest::keyClick(c.EditEx1, Qt::Key_F6);
    c.Edit1->setFocus(Qt::TabFocusReason);
    c.Edit1->selectAll();
    QTest::keyClicks(c.Edit1, QStringLiteral("301"));
    QTest::keyClick(c.Edit1, Qt::Key_Return);
    QCOMPARE(c.DBGrid1->model()->rowCount(), 1); // a visit of 0 was recorded
    QCOMPARE(c.Label1->text(), QStringLiteral("501"));
    QCOMPARE(ReadSettings(), Stored);
}

int main(int argc, char* argv[])
{
    // As if the user had put a settings file beside the program.
    WriteSettings(Stored);
    int result = 1;
    if (const auto app = kelvra::StartApplication(argv[0])) {
        MainFormSettingsTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    std::remove(SettingsPath().toStdString().c_str());
    return result;
}

#include "mainform_settings_test.moc"
