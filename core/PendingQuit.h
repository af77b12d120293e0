#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// A quit (the session's, the platform's, QCoreApplication::quit) or the
// main window's close that comes while the program waits for something
// inside an event loop of its own (a write's steps, a progress dialog, a
// question) must not pull the database, or the window, from under the code
// that waits. It is held back instead: each wait under way is asked to stop
// as its Abort would, and once the program is back in its own event loop
// with nothing waiting, the quit or close is made again. GUI thread only.
class PendingQuit : public QObject
{
    Q_OBJECT
public:
    // Lives as long as a wait that a quit should stop: stop is called (once)
    // when one comes meanwhile.
    class Wait
    {
    public:
        explicit Wait(std::function<void()> stop = {});
        ~Wait();
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;

    private:
        std::function<void()> m_stop;
        bool m_stopped = false;
        bool m_registered = false;
        friend class PendingQuit;
    };

    // Holds back the quits that reach the application from now on, for as
    // long as it lives.
    static PendingQuit* install();

    ~PendingQuit() override;

    // Whether anything waits now, so that a quit or close would be held.
    static bool waiting();
    // Whether a quit or close is held until the waits end.
    static bool held();
    // Holds a close of window: called from its closeEvent when waiting(),
    // which then ignores the event.
    static void holdClose(QWidget* window);
    // The event-loop level at which nothing of the program waits: 1 inside
    // QApplication::exec, 0 before it and in tests.
    static void setTopLevel(int level);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PendingQuit() = default;
    static void hold();
    static void stopWaits();
    void retry();

    bool m_quit = false;
    QPointer<QWidget> m_close;
    bool m_retryQueued = false;
};
