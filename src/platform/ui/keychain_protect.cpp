/*
 * Puts secrets into the desktop's store through QtKeychain jobs and falls back to a session store
 * in memory. The store is probed once, by the first call that needs it; after that available_ can
 * only drop to false, when a later read or write fails, and it stays so for this object's life.
 */
#include "platform/ui/keychain_protect.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace zb::ui {

namespace {
QString keyName(const std::string& key) { return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())); }
}  // namespace

KeychainProtect::KeychainProtect(QString service, int timeoutMs)
    : service_(std::move(service)), timeoutMs_(timeoutMs) {}

bool KeychainProtect::run(QKeychain::Job& job) const {
    // The store answers asynchronously; wait for it without taking the
    // user's input, so no handler of the program runs meanwhile.
    bool finished = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs_, &loop, &QEventLoop::quit);
    // The job lives on the caller's stack, so it must not delete itself when it ends.
    job.setAutoDelete(false);
    job.start();
    // A job that finished inside start() has already called quit(); entering the loop then would
    // wait out the whole timeout.
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

bool KeychainProtect::answered(const QKeychain::Job& job) const {
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}

void KeychainProtect::probe() const {
    if (probed_) return;
    // Set before the job runs, so a call made from inside run()'s event loop does not start a
    // second probe.
    probed_ = true;
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(QStringLiteral("zembra-probe"));
    available_ = run(job) && answered(job);
}

bool KeychainProtect::persistent() const {
    probe();
    return available_;
}

bool KeychainProtect::store(const std::string& key, const std::string& secret) {
    probe();
    if (available_) {
        QKeychain::WritePasswordJob job(service_);
        job.setKey(keyName(key));
        job.setBinaryData(QByteArray(secret.data(), static_cast<qsizetype>(secret.size())));
        if (run(job) && job.error() == QKeychain::NoError) {
            // load() looks in the session first, so a copy left there would hide the newer secret
            // just written.
            session_.remove(key);
            return true;
        }
        available_ = false;
    }
    return session_.store(key, secret);
}

std::optional<std::string> KeychainProtect::load(const std::string& key) {
    if (auto held = session_.load(key)) return held;
    probe();
    if (!available_) return std::nullopt;
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(keyName(key));
    if (!run(job) || !answered(job)) {
        available_ = false;
        return std::nullopt;
    }
    // A missing entry is an ordinary answer and leaves the store in use.
    if (job.error() == QKeychain::EntryNotFound) return std::nullopt;
    QByteArray data = job.binaryData();
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

bool KeychainProtect::remove(const std::string& key) {
    bool found = session_.remove(key);
    probe();
    if (!available_) return found;
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(keyName(key));
    return (run(job) && job.error() == QKeychain::NoError) || found;
}

}  // namespace zb::ui
