// Qt's own texts in the desktop's language: the program's start loads Qt's
// translation for the system locale, so an entry box's context menu is
// Hungarian on a Hungarian desktop and stays English under the C locale.
// CTest runs each case in a process of its own with the locale set in its
// environment, as a desktop session sets it.
// SPDX-License-Identifier: MIT

#include "programstart.h"

#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QtTest>

#include <memory>

namespace {

// The entry box's context-menu texts, without separators and shortcuts.
QStringList ContextMenuTexts()
{
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    }
    return texts;
}

} // namespace

class QtTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void HungarianDesktopShowsQtsHungarianMenu();
    void CLocaleKeepsQtsEnglishMenu();
};

void QtTranslationTest::HungarianDesktopShowsQtsHungarianMenu()
{
    QCOMPARE(QLocale::system().language(), QLocale::Hungarian);
    const QStringList texts = ContextMenuTexts();
    QVERIFY2(texts.contains(QStringLiteral("&Visszavonás")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("&Kivágás")), qPrintable(texts.join(u'|')));
    QVERIFY2(!texts.contains(QStringLiteral("&Undo")), qPrintable(texts.join(u'|')));
}

void QtTranslationTest::CLocaleKeepsQtsEnglishMenu()
{
    QCOMPARE(QLocale::system().name(), QStringLiteral("C"));
    const QStringList texts = ContextMenuTexts();
    QVERIFY2(texts.contains(QStringLiteral("&Undo")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("Cu&t")), qPrintable(texts.join(u'|')));
}

// The program's own start, then the case named on the command line.
int main(int argc, char* argv[])
{
    const auto app = kelvra::StartApplication(argv[0]);
    if (!app)
        return 1;
    QtTranslationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qttranslation_test.moc"
