// The application object's error report and the program's run.
// SPDX-License-Identifier: MIT
#include "application.h"

#include "closingsignals.h"

#include <QMessageBox>

#include <exception>

namespace kelvra {
namespace {

QString ErrorText(const std::exception& error) { return QString::fromLocal8Bit(error.what()); }

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application::~Application() = default;

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        // An exception from an event handler is shown, and false is returned as if the event went
        // unhandled; the loop then goes on.
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowError(ErrorText(error));
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"));
    }
    return false;
}

void ShowError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kelvra"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorMessage"));
    box.exec();
}

void CloseAsTheCloseBox(QWidget* window)
{
    while (QWidget* popup = QApplication::activePopupWidget()) {
        // Each pass closes the current front popup. When close refuses, or the same popup is still
        // active, the loop stops instead of spinning and nothing further closes.
        if (!popup->close() || QApplication::activePopupWidget() == popup)
            return;
    }
    while (QWidget* dialog = QApplication::activeModalWidget()) {
        if (!dialog->close() || QApplication::activeModalWidget() == dialog)
            return;
    }
    // This is reached only when nothing in front refused to close.
    if (window != nullptr)
        window->close();
}

int RunMainWindow(const std::function<std::unique_ptr<QWidget>()>& makeWindow,
                  const std::function<void()>& madeWindowFailed)
{
    std::unique_ptr<QWidget> window;
    // Made first: a signal while the window is made closes the error message.
    ClosingSignals closing;
    QObject::connect(&closing, &ClosingSignals::CloseRequested,
                     [&window] { CloseAsTheCloseBox(window.get()); });
    try {
        // If makeWindow throws, window stays null, so a closing signal during the error message
        // calls CloseAsTheCloseBox with null, which closes only the message box in front.
        window = makeWindow();
    } catch (const std::exception& error) {
        if (madeWindowFailed)
            madeWindowFailed();
        ShowError(ErrorText(error));
        return 1;
    }
    window->show();
    return QApplication::exec();
}

} // namespace kelvra
