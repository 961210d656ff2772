#pragma once

#include <QDialog>

namespace platform {
class TSecretPanel;
class TURLLabel;
} // namespace platform

// The about box: how to reach the maker, the scrolling credits. Unlike the modules' windows,
// which live from start-up to the end, it is made for each showing and gone once closed, so
// it is no module's window: the main window makes it from "&Autore".
class TFormAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAboutBox(QWidget* parent = nullptr);

    platform::TURLLabel* LinkMail() const { return m_linkMail; }
    platform::TURLLabel* LinkWeb() const { return m_linkWeb; }
    platform::TSecretPanel* Crediti() const { return m_crediti; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    platform::TURLLabel* m_linkMail;
    platform::TURLLabel* m_linkWeb;
    platform::TSecretPanel* m_crediti;
};
