// Application, the application object, and the program's run of its window.
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <functional>
#include <memory>

namespace kelvra {

// The application object. An error that escapes an event handler while the
// loop runs is reported in a message box with its text, and the loop goes
// on: Qt itself cannot carry an exception through its event loop.
class Application final : public QApplication {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Application)

public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an error's text in a message box and waits until it is closed.
void ShowError(const QString& text);

// Closes `window` as its close box would, after what stands in front of it:
// an open menu, as a click elsewhere closes it, then the modal dialogs, each
// as its own close box would, from the front one back. Their loops end, and
// the window's close handler runs as after a click. Stops at one that
// refuses to close. Without a window only those in front close.
void CloseAsTheCloseBox(QWidget* window);

// Makes the main window with `makeWindow`, shows it and runs the event loop
// until it closes, giving the loop's exit code. An error while the window
// is made is shown in a message box and gives 1; the loop never starts.
// `madeWindowFailed` runs before the message, to forget a half-made window.
// A closing signal caught (CatchClosingSignals) closes the window with
// CloseAsTheCloseBox, also one caught before the loop started.
int RunMainWindow(const std::function<std::unique_ptr<QWidget>()>& makeWindow,
                  const std::function<void()>& madeWindowFailed = {});

} // namespace kelvra
