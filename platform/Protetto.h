#pragma once

#include <exception>
#include <utility>

class QWidget;

namespace platform {

// What a failure means for the program: the action stops there, or (for a step the program
// cannot go on without, such as its start) the program ends once the error is shown.
enum class TSeFallisce
{
    FermaAzione,
    TerminaProgramma
};

namespace detail {
// Answers the error being handled: the end of the program ends it, an error of the programs
// or of the library is shown; anything else goes on up.
void gestisciErrore(QWidget* parent, TSeFallisce seFallisce);
} // namespace detail

// The one way every window (and the application itself, for every event) runs a handler that
// may fail: an error that escapes it is shown with its own text in the standard error box
// over `parent`; EFineProgramma ends the program without showing anything more. False when
// the handler did not complete.
template <class Azione>
bool eseguiProtetto(QWidget* parent, Azione&& azione,
                    TSeFallisce seFallisce = TSeFallisce::FermaAzione)
{
    try {
        std::forward<Azione>(azione)();
        return true;
    } catch (...) {
        detail::gestisciErrore(parent, seFallisce);
    }
    return false;
}

} // namespace platform
