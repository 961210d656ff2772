#include "tests/support/Modal.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The window may need a few turns of its event loop before it is the active one.
constexpr int Attempts = 100;

// Runs `action` on what `find` gives once it gives something, trying again at each turn of
// the event loop; the test fails when nothing comes, saying `what` did not open.
template <class W>
void actOn(std::function<W*()> find, std::function<void(W*)> action, const char* what,
           int attemptsLeft)
{
    QTimer::singleShot(
        0, [find = std::move(find), action = std::move(action), what, attemptsLeft]() mutable {
            if (W* window = find()) {
                action(window);
                return;
            }
            if (attemptsLeft > 0)
                actOn(std::move(find), std::move(action), what, attemptsLeft - 1);
            else
                ADD_FAILURE() << "no " << what << " opened";
        });
}

} // namespace

void answerNextModal(std::function<void(QWidget*)> action)
{
    actOn<QWidget>([] { return QApplication::activeModalWidget(); }, std::move(action),
                   "modal window", Attempts);
}

void answerNextMenu(std::function<void(QMenu*)> action)
{
    actOn<QMenu>([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                 std::move(action), "menu", Attempts);
}
