/*
 * Runs work from the event loop once no save is underway, and drops it if context has been
 * destroyed by then.
 */
#include "widgets/ui/after_saves.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "season/folder_lock.h"

namespace zb::ui {

void runAfterSaves(QObject* context, std::function<void()> work) {
    QTimer::singleShot(0, context, [guard = QPointer<QObject>(context), work = std::move(work)]() mutable {
        whenNoSaveUnderway([guard, work = std::move(work)] {
            if (guard) work();
        });
    });
}

}  // namespace zb::ui
