#include "core/PendingQuit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {
PendingQuit* g_instance = nullptr;
QList<PendingQuit::Wait*> g_waits;
int g_topLevel = 0;

// How often a held quit looks again whether the waits have ended: a
// message box that follows a stopped write is a wait of the user's, and
// nothing signals its end.
constexpr int retryMilliseconds = 50;
} // namespace

PendingQuit::Wait::Wait(std::function<void()> stop) : m_stop(std::move(stop))
{
    // A quit held already stops this one too, at its next look from the
    // event loop: the owner is not made yet. A worker's wait is no part of
    // the window's, and quits reach only the window's thread.
    const QCoreApplication* app = QCoreApplication::instance();
    m_registered = app && QThread::currentThread() == app->thread();
    if (m_registered)
        g_waits.append(this);
}

PendingQuit::Wait::~Wait()
{
    if (m_registered)
        g_waits.removeOne(this);
}

PendingQuit* PendingQuit::install()
{
    if (!g_instance) {
        g_instance = new PendingQuit;
        g_instance->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(g_instance);
    }
    return g_instance;
}

PendingQuit::~PendingQuit()
{
    if (g_instance == this)
        g_instance = nullptr;
}

bool PendingQuit::waiting()
{
    return !g_waits.isEmpty() || QThread::currentThread()->loopLevel() > g_topLevel;
}

bool PendingQuit::held()
{
    return g_instance && (g_instance->m_quit || g_instance->m_close);
}

void PendingQuit::setTopLevel(int level)
{
    g_topLevel = level;
}

void PendingQuit::holdClose(QWidget* window)
{
    if (!install())
        return;
    g_instance->m_close = window;
    hold();
}

void PendingQuit::stopWaits()
{
    // A stop may end another wait, or begin one.
    const QList<Wait*> waits = g_waits;
    for (Wait* wait : waits) {
        if (g_waits.contains(wait) && wait->m_stop && !std::exchange(wait->m_stopped, true))
            wait->m_stop();
    }
}

void PendingQuit::hold()
{
    stopWaits();
    if (!std::exchange(g_instance->m_retryQueued, true))
        QTimer::singleShot(retryMilliseconds, g_instance, &PendingQuit::retry);
}

void PendingQuit::retry()
{
    m_retryQueued = false;
    if (waiting()) {
        hold();
        return;
    }
    // Made again from the program's own loop, where nothing below it uses
    // what the quit or close lets go of.
    const bool quit = std::exchange(m_quit, false);
    if (QWidget* window = m_close.data()) {
        m_close.clear();
        window->close();
    }
    if (quit)
        QCoreApplication::quit();
}

bool PendingQuit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() && waiting()) {
        m_quit = true;
        hold();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
