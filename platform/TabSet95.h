#pragma once

#include <QTabBar>

namespace platform {

// A column of short tabs down the left edge of a list (tTabSet95 with its tabs on the left):
// each tab's caption stands upright, the chosen tab is joined to the list beside it. The
// keyboard moves between tabs with the arrow keys, and a letter or digit chooses the first
// tab whose caption begins with it.
class TTabSet95 : public QTabBar
{
    Q_OBJECT
public:
    explicit TTabSet95(QWidget* parent = nullptr);

    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
