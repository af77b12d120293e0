#include "database/ServerProbe.h"

#include "core/PendingQuit.h"
#include "database/ServerDatabase.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHostInfo>
#include <QKeyEvent>
#include <QWidget>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <functional>

namespace {
// A prelogin that asks for encryption: the version and encryption options.
QByteArray tdsPrelogin()
{
    const char options[] = {0x00, 0x00, 0x0b, 0x00, 0x06, 0x01, 0x00, 0x11, 0x00, 0x01, char(0xff),
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
    QByteArray packet("\x12\x01\x00\x00\x00\x00\x01\x00", 8);
    packet.append(options, sizeof(options));
    qToBigEndian<quint16>(quint16(packet.size()), packet.data() + 2);
    return packet;
}

// The encryption a prelogin answer settles on; -1 when the bytes are no
// whole prelogin answer.
int tdsEncryption(const QByteArray& reply)
{
    if (reply.size() < 8 || reply.at(0) != 0x04 || reply.size() < qFromBigEndian<quint16>(reply.constData() + 2))
        return -1;
    const QByteArray options = reply.mid(8);
    for (int at = 0; at + 5 <= options.size() && quint8(options.at(at)) != 0xff; at += 5) {
        const int offset = qFromBigEndian<quint16>(options.constData() + at + 1);
        if (options.at(at) == 0x01 && offset < options.size())
            return quint8(options.at(offset));
    }
    return -1;
}

const int kEncryptionNotSupported = 2;

// While a probe waits, the window paints but takes no clicks or keys, which
// would start another attempt inside this one. The user's Escape and the
// user's close of a window cancel the attempt: Escape then reaches the window
// itself, not the button still held down that began it, and the close comes
// once the attempt is over. A window the program closes (a tool tip) closes
// as ever.
class InputHold : public QObject
{
public:
    explicit InputHold(std::function<void()> cancel) : m_cancel(std::move(cancel))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputHold() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // What the user did, not what the program or this filter does.
        if (!event->spontaneous())
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Close:
            if (!widget || !widget->isWindow())
                return false;
            QMetaObject::invokeMethod(widget, &QWidget::close, Qt::QueuedConnection);
            event->ignore();
            m_cancel();
            return true;
        case QEvent::KeyPress:
            // A key reaches the window's platform side first, which hands
            // it on to the widget with the focus: it is judged there.
            if (!widget)
                return false;
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
                const auto* key = static_cast<QKeyEvent*>(event);
                QCoreApplication::postEvent(widget->window(),
                                            new QKeyEvent(QEvent::KeyPress, key->key(), key->modifiers()));
                m_cancel();
            }
            return true;
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            return true;
        default:
            return false;
        }
    }

private:
    std::function<void()> m_cancel;
};
} // namespace

ServerProbe::ServerProbe(const QString& place, const QString& name, quint16 port, Greeting greeting, int timeout)
{
    const QDeadlineTimer deadline(timeout * 1000LL);
    m_deadlineMs = deadline.deadline();
    m_started.start();
    if (name.isEmpty())
        return;
    BusyCursor busy;
    QEventLoop loop;
    QTimer expiry;
    expiry.setSingleShot(true);
    expiry.setTimerType(Qt::PreciseTimer);
    bool expired = false;
    QObject::connect(&expiry, &QTimer::timeout, &loop, [&] {
        expired = true;
        loop.quit();
    });
    const InputHold hold([&] {
        cancelled = true;
        loop.quit();
    });
    // A quit meanwhile cancels the attempt; the program ends after it.
    const PendingQuit::Wait quit([&] {
        cancelled = true;
        loop.quit();
    });
    // Whether what was waited for came (or may have) before the deadline.
    const auto wait = [&] {
        if (!expired && !cancelled) {
            expiry.start(int(qMax<qint64>(0, deadline.remainingTime())));
            // The program was told to exit: no loop runs any more.
            if (loop.exec() < 0)
                cancelled = true;
        }
        return !expired && !cancelled;
    };

    QHostInfo found;
    bool answered = false;
    const int lookup = QHostInfo::lookupHost(name, &loop, [&](const QHostInfo& info) {
        found = info;
        answered = true;
        loop.quit();
    });
    if (!answered)
        wait();
    if (!answered) {
        QHostInfo::abortHostLookup(lookup);
        if (cancelled)
            return;
        stop = tr("The name %1 could not be looked up within %n seconds", "%%1 is the host name as typed", timeout)
                   .arg(name);
        return;
    }
    if (found.error() != QHostInfo::NoError || found.addresses().isEmpty()) {
        stop = tr("The name %1 could not be looked up (%2)", "%%1 is the host name as typed, %%2 the resolver's reason")
                   .arg(name, found.errorString());
        return;
    }
    QHostAddress chosen = found.addresses().constFirst();
    // FreeTDS takes an IPv4 address more readily than an IPv6 one.
    for (const QHostAddress& a : found.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            chosen = a;
            break;
        }
    address = chosen.toString();
    if (port == 0)
        return;

    QTcpSocket socket;
    QObject::connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
    socket.connectToHost(chosen, port);
    const auto settled = [&] {
        return socket.state() == QAbstractSocket::ConnectedState || socket.state() == QAbstractSocket::UnconnectedState;
    };
    while (!settled() && wait()) {
    }
    if (cancelled) {
        socket.abort();
        return;
    }
    if (!settled()) {
        stop = tr("Nothing answers at %1 within %n seconds", "%%1 is the host and port as typed", timeout).arg(place);
        return;
    }
    if (socket.state() != QAbstractSocket::ConnectedState) {
        // The driver's own words follow, as they say more on some failures.
        lead = socket.error() == QAbstractSocket::ConnectionRefusedError
                   ? tr("The port refused the connection at %1: no server listens there, or a firewall turns it away",
                        "%%1 is the host and port as typed")
                         .arg(place)
                   : tr("%1 could not be reached (%2)", "%%1 is the host and port as typed, %%2 the system's reason")
                         .arg(place, socket.errorString());
        return;
    }
    if (greeting == TdsPrelogin)
        socket.write(tdsPrelogin());
    QByteArray reply;
    for (;;) {
        reply += socket.readAll();
        // Bytes that are no prelogin answer are the driver's to judge.
        const bool judged = !reply.isEmpty()
                            && (greeting == ServerSpeaksFirst || reply.at(0) != 0x04 || tdsEncryption(reply) >= 0
                                || reply.size() >= 4096);
        if (judged || socket.state() != QAbstractSocket::ConnectedState || !wait())
            break;
    }
    reply += socket.readAll();
    if (cancelled) {
        socket.abort();
        return;
    }
    if (reply.isEmpty() && socket.state() == QAbstractSocket::ConnectedState)
        stop = ServerDatabase::tr("The server did not answer within %n seconds (%1)", "%%1 is the database driver's message",
                                  timeout)
                   .arg(tr("%1 took the connection and sent nothing", "%%1 is the host and port as typed").arg(place));
    else if (greeting == TdsPrelogin && tdsEncryption(reply) == kEncryptionNotSupported)
        stop = tr("The server at %1 does not encrypt logins, so the password was not sent to it",
                  "%%1 is the host and port as typed")
                   .arg(place);
    socket.abort();
}

qint64 ServerProbe::waitedMs() const
{
    return m_started.elapsed();
}

int ServerProbe::secondsLeft() const
{
    const qint64 left = m_deadlineMs - QDeadlineTimer::current().deadline();
    return int(qMax<qint64>(1, (left + 999) / 1000));
}

BusyCursor::BusyCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        m_set = true;
    }
}

BusyCursor::~BusyCursor()
{
    if (m_set)
        QGuiApplication::restoreOverrideCursor();
}
