/*
 * Sorts the exception being handled by rethrowing it inside a new try, so it must be called only
 * from a catch block, as eseguiProtetto does.
 */
#include "platform/Protetto.h"

#include "platform/FineProgramma.h"
#include "platform/MessageBox.h"

namespace platform::detail {

void gestisciErrore(QWidget* parent, TSeFallisce seFallisce)
{
    try {
        throw;
    } catch (const EFineProgramma& fine) {
        terminaSenzaSalvare(fine.exitCode());
    } catch (const std::exception& e) {
        showException(e, parent);
        if (seFallisce == TSeFallisce::TerminaProgramma)
            terminaSenzaSalvare(1);
    }
}

} // namespace platform::detail
