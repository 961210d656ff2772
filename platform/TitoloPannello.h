#pragma once

#include <QLabel>

namespace platform {

// A panel whose own caption is its title: the coloured strip alone ("Panel1" of the
// preferences, " Preferenze").
class TTitoloPannello : public QLabel
{
    Q_OBJECT
public:
    TTitoloPannello(const QString& name, const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform
