// The application object's error report: an error escaping an event handler
// is shown and the loop goes on; one while the window is made ends with 1.

#include "application.h"
#include "displaycheck.h"

#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace kelvra;

namespace {

// Throws from its event handler when it gets the event of type Throwing.
class FailingHandler final : public QObject {
public:
    static constexpr QEvent::Type Throwing = QEvent::User;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == Throwing)
            throw std::runtime_error("the handler failed");
        return QObject::event(event);
    }
};

// Closes the first error message box that shows up and keeps its text.
class MessageCloser final : public QObject {
public:
    MessageCloser()
    {
        FTimer.setInterval(10);
        connect(&FTimer, &QTimer::timeout, this, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box != nullptr && box->isVisible() &&
                    box->objectName() == QLatin1String("ErrorMessage")) {
                    Texts << box->text();
                    box->accept();
                    if (AfterClose)
                        AfterClose();
                }
            }
        });
        FTimer.start();
    }
    QStringList Texts;
    std::function<void()> AfterClose;

private:
    QTimer FTimer;
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void HandlerErrorIsShownAndTheLoopGoesOn();
    void ErrorWhileMakingTheWindowIsShownAndGivesOne();
    void NoDisplayReason_data();
    void NoDisplayReason();
};

void ApplicationTest::HandlerErrorIsShownAndTheLoopGoesOn()
{
    MessageCloser closer;
    FailingHandler handler;
    bool laterEventHandled = false;
    QCoreApplication::postEvent(&handler, new QEvent(FailingHandler::Throwing));
    // Posted once the message is closed: handled only if the loop goes on.
    closer.AfterClose = [&] {
        QTimer::singleShot(0, &handler, [&] {
            laterEventHandled = true;
            QCoreApplication::exit(7);
        });
    };
    QCOMPARE(QCoreApplication::exec(), 7);
    QVERIFY(laterEventHandled);
    QCOMPARE(closer.Texts, QStringList{QStringLiteral("the handler failed")});
}

void ApplicationTest::ErrorWhileMakingTheWindowIsShownAndGivesOne()
{
    MessageCloser closer;
    bool forgotten = false;
    const int exitCode = RunMainWindow(
        []() -> std::unique_ptr<QWidget> { throw std::runtime_error("the window could not be made"); },
        [&] { forgotten = true; });
    QCOMPARE(exitCode, 1);
    QVERIFY(forgotten);
    QCOMPARE(closer.Texts, QStringList{QStringLiteral("the window could not be made")});
}

void ApplicationTest::NoDisplayReason_data()
{
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QString>("reason");
    // "-" stands for a variable that is not set.
    QTest::newRow("offscreen needs no display") << QByteArray("offscreen") << QByteArray("-") << QString();
    QTest::newRow("wayland is Qt's to check") << QByteArray("wayland") << QByteArray("-") << QString();
    QTest::newRow("no platform and no display at all")
        << QByteArray("-") << QByteArray("-")
        << QStringLiteral("no display to show the window on: DISPLAY is not set");
    QTest::newRow("empty DISPLAY") << QByteArray("-") << QByteArray("")
                                   << QStringLiteral("no display to show the window on: DISPLAY is not set");
    QTest::newRow("xcb without DISPLAY")
        << QByteArray("xcb") << QByteArray("-")
        << QStringLiteral("no display to show the window on: DISPLAY is not set");
    QTest::newRow("xcb with options, dead display")
        << QByteArray("xcb:nograb") << QByteArray(":4711")
        << QStringLiteral("cannot connect to the display \":4711\"");
    QTest::newRow("dead display, default platform")
        << QByteArray("-") << QByteArray(":4711")
        << QStringLiteral("cannot connect to the display \":4711\"");
}

void ApplicationTest::NoDisplayReason()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QString, reason);
    const auto value = [](const QByteArray& text) { return text == "-" ? nullptr : text.constData(); };
    const auto found = kelvra::NoDisplayReason({value(platform), value(display)});
    QCOMPARE(found ? QString::fromStdString(*found) : QString(), reason);
}

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
