/*
 * Routes every message box through messageBox, which takes one of three paths. When the script is
 * enabled, the answer comes from a queue of preset answers (or the box's first button) and the box
 * is recorded. When the auto-answer environment variable is set, the caption and text go to stderr
 * and the first button is returned. Otherwise a real modal QMessageBox is shown. The script state
 * is one function-local static shared by messageBox and MessageBoxScript, so tests queue answers
 * before a box is asked for and read the record afterwards; errorBox and showErrorText are
 * fixed-caption calls on the same path.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

// Shared test state: whether scripting is on, the queued answers (taken oldest first), and every
// box asked for while it is on.
struct ScriptState
{
    bool enabled = false;
    QList<platform::MsgResult> answers;
    QList<platform::RecordedMessage> recorded;
};

// A function-local static created on first use, so the state exists whenever any code first asks
// for a box.
ScriptState& script()
{
    static ScriptState s;
    return s;
}

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// The answer used when no queued one is left or no user is asked: Yes for a Yes/No box, Ok for
// both the Ok and the OkCancel box.
MsgResult firstButton(MsgButtons buttons)
{
    return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
}

// Information, and any value outside the enum, falls through to QMessageBox::Information.
QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

MsgResult showModal(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons,
                    QWidget* parent)
{
    // Created with no buttons, so the switch below sets the exact buttons, default and escape for
    // each kind.
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton, parent);
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        // A box with Ok alone gets no explicit default; Escape and closing both give Ok.
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    box.exec();
    // Closing the box counts as its escape button.
    QAbstractButton* pressed = box.clickedButton() ? box.clickedButton() : box.escapeButton();
    // Anything other than Yes, No or Cancel (here only Ok) maps to MsgResult::Ok.
    switch (box.standardButton(pressed)) {
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    default:
        return MsgResult::Ok;
    }
}

} // namespace

namespace platform {

MsgResult messageBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons,
                     QWidget* parent)
{
    ScriptState& s = script();
    if (s.enabled) {
        // takeFirst consumes the queue: with two No answers queued, the next two boxes get No and
        // a third gets its first button.
        const MsgResult answer = s.answers.isEmpty() ? firstButton(buttons) : s.answers.takeFirst();
        // Recorded even when the answer was the default, so tests can check every box asked for,
        // not only the answered ones.
        s.recorded << RecordedMessage{text, caption, icon, buttons, answer};
        return answer;
    }
    // Programs started by tests report their boxes on stderr instead of waiting for a user.
    if (qEnvironmentVariableIsSet("TARVO_AUTO_ANSWER")) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(caption + QStringLiteral(": ") + text));
        std::fflush(stderr);
        return firstButton(buttons);
    }
    return showModal(text, caption, icon, buttons, parent);
}

void showException(const std::exception& e, QWidget* parent)
{
    // The exception's what() is read as UTF-8.
    showErrorText(QString::fromUtf8(e.what()), parent);
}

void errorBox(const QString& text, QWidget* parent)
{
    // Goes through messageBox like any box, so the script and the auto-answer mode catch these
    // too.
    messageBox(text, QStringLiteral("Errore"), MsgIcon::Error, MsgButtons::Ok, parent);
}

void showErrorText(const QString& message, QWidget* parent)
{
    // Works on a copy; for example "Disco pieno" becomes "Disco pieno.", while "Errore!" and
    // "Errore (3)" keep their endings because '!' and ')' sort below '.'.
    QString text = message;
    // The Delphi rule: a period is added after any last character beyond "." in the code
    // table, so texts ending in "!", ")" or a blank keep their own ending.
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    // The caption is the application's display name, unlike errorBox's fixed caption.
    messageBox(text, QApplication::applicationDisplayName(), MsgIcon::Error, MsgButtons::Ok,
               parent);
}

void MessageBoxScript::enable(bool on)
{
    // Leaves the queue and the record as they are; clear empties them.
    script().enabled = on;
}

bool MessageBoxScript::enabled()
{
    return script().enabled;
}

void MessageBoxScript::setNextAnswer(MsgResult answer)
{
    script().answers << answer;
}

// A non-const reference, so tests can both read the record and empty it directly.
QList<RecordedMessage>& MessageBoxScript::recorded()
{
    return script().recorded;
}

void MessageBoxScript::clear()
{
    // Leaves the enabled flag unchanged.
    script().answers.clear();
    script().recorded.clear();
}

} // namespace platform
