#pragma once
// The command server on a local socket: one per edition and user, in the
// user's runtime folder, reachable only by the same user. It lives as long
// as its parent, the main window. The commands are the core's
// (shell/command_server.h).

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace zb {
struct Session;
}

namespace zb::ui {

class CommandServerHost : public QObject {
    Q_OBJECT
public:
    // `folder` empty: the user's runtime folder.
    CommandServerHost(Session& session, QObject* parent, const QString& folder = {});
    ~CommandServerHost() override;

    // Starts listening; false when the socket cannot be made or another
    // program of this edition and user already serves it.
    bool start();
    QString socketPath() const { return path_; }

private:
    void accepted();
    void readFrom(QLocalSocket* socket);

    Session& session_;
    QString path_;
    QLocalServer* server_;
};

}  // namespace zb::ui
