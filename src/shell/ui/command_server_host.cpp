#include "shell/ui/command_server_host.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

#include "season/folder_lock.h"
#include "session/session.h"
#include "shell/command_server.h"

namespace zb::ui {

namespace {

// The other end belongs to this user: a second check beside the socket's
// own permissions.
bool sameUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t len = sizeof peer;
    int fd = static_cast<int>(socket.socketDescriptor());
    return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) == 0 && peer.uid == getuid();
}

// Whether a program already answers on the socket.
bool answered(const QString& path) {
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(500);
}

}  // namespace

CommandServerHost::CommandServerHost(Session& session, QObject* parent, const QString& folder)
    : QObject(parent), session_(session), server_(new QLocalServer(this)) {
    QString dir = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    path_ = QDir(dir).filePath(QString::fromStdString(commandServerName(session.profile, getuid())));
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &CommandServerHost::accepted);
}

CommandServerHost::~CommandServerHost() { server_->close(); }

bool CommandServerHost::start() {
    // Listening with owner-only access puts a new socket in place of an
    // existing one, so a running program is asked first; a socket nobody
    // answers was left behind by a program that ended without closing it.
    if (QFileInfo::exists(path_)) {
        if (answered(path_)) return false;
        QLocalServer::removeServer(path_);
    }
    return server_->listen(path_);
}

void CommandServerHost::accepted() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!sameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void CommandServerHost::readFrom(QLocalSocket* socket) {
    // A request that comes while a save of this thread waits for another
    // program's stays in the socket until the save is over.
    if (saveUnderway()) {
        whenNoSaveUnderway([this, guard = QPointer<QLocalSocket>(socket)] {
            if (guard) readFrom(guard);
        });
        return;
    }
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine(static_cast<qint64>(kMaxCommandLine) + 2);
        if (!line.endsWith('\n')) {
            socket->abort();  // longer than any command
            return;
        }
        line.chop(1);
        std::string reply = answerServerLine(session_, std::string(line.constData(), static_cast<size_t>(line.size())));
        socket->write(QByteArray(reply.data(), static_cast<qsizetype>(reply.size())) + '\n');
    }
    if (socket->bytesAvailable() > static_cast<qint64>(kMaxCommandLine)) socket->abort();
}

}  // namespace zb::ui
