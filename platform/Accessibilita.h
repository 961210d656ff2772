#pragma once

// What assistive tools (screen readers, and the accessibility bus the programs are driven
// through) see of our own widgets: the entries of the section lists (their caption as name,
// their detail lines as description, chosen and opened like a click and a double-click) and the
// days of the month table and of the month calendar.
namespace platform {

void installaAccessibilita();

} // namespace platform
