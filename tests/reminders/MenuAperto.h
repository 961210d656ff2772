#pragma once

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Acts on the next pop-up menu once its own event loop runs: call it just before the action
// that opens the menu; the test fails when none opens.
inline void nelMenu(std::function<void(QMenu*)> azione, int tentativi = 100)
{
    QTimer::singleShot(0, [azione = std::move(azione), tentativi]() mutable {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            azione(menu);
            return;
        }
        if (tentativi > 0)
            nelMenu(std::move(azione), tentativi - 1);
        else
            ADD_FAILURE() << "no menu opened";
    });
}
