#pragma once

#include <QLayout>
#include <QList>

namespace platform {

// Lays its items out left to right and starts a new line when the next one would not fit,
// like words in a paragraph: a row of fields that wraps when its window is narrow. Each item
// keeps its preferred size; a line is as high as its highest item, which centres the others.
class TFlowLayout : public QLayout
{
public:
    explicit TFlowLayout(QWidget* parent = nullptr, int horizontalSpacing = 8,
                         int verticalSpacing = 6);
    ~TFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (or only measures, when `measure`); gives the height used.
    int disponi(const QRect& rect, bool measure) const;

    QList<QLayoutItem*> m_items;
    int m_horizontal;
    int m_vertical;
};

} // namespace platform
