// Run by install_settings_test.sh as an ordinary user against an installed
// settings folder: the window finds the folder, loads the installed defaults
// and saves changed settings there when it closes, as the program does.
// SPDX-License-Identifier: MIT

#include "mainformtest.h"

using namespace kelvra;
using namespace kelvra::mainformtest;

class SettingsSaver : public WindowTest {
    Q_OBJECT

private slots:
    void LoadsTheInstalledDefaultsAndSavesAtClose();
};

void SettingsSaver::LoadsTheInstalledDefaultsAndSavesAtClose()
{
    QCOMPARE(QString::fromStdString(DataFolder()), qEnvironmentVariable("KELVRA_EXPECTED_SETTINGS_FOLDER"));
    QCOMPARE(c.Edit1->text(), QStringLiteral("501"));
    QVERIFY(c.CheckBox1->isChecked());
    c.Edit1->setText(QStringLiteral("301"));
    c.CheckBox1->setChecked(false);
    c.aBezar->trigger();
    QVERIFY(!window->isVisible());
}

// The program's own start, without a settings folder of the test's own: the
// caller names the installed one in XDG_CONFIG_DIRS.
int main(int argc, char* argv[])
{
    const auto app = kelvra::StartApplication(argv[0]);
    if (!app)
        return 1;
    SettingsSaver test;
    return QTest::qExec(&test, argc, argv);
}

#include "settings_saver.moc"
