// The program: fixes the folders, makes the scoring window and runs until it closes.
#include "mainform.h"
#include "startup/seged.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

int main(int argc, char* argv[])
{
    // The settings folder must be known before the window loads the settings.
    kelvra::InitializeStartupFolders();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvra"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvra"));

    try {
        kelvra::Tfrm_Main window;
        window.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        kelvra::frm_Main = nullptr;
        QMessageBox::critical(nullptr, QStringLiteral("Kelvra"), QString::fromLocal8Bit(error.what()));
        return 1;
    }
}
