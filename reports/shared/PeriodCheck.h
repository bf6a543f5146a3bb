#pragma once

namespace korva {

class DateBox;

// The period check of the report forms (ValidarPeriodo): both dates given
// and the start not after the end (equal dates pass). Otherwise an
// information box, the focus on the start date box and a silent abort, which
// ends the whole user action without further message.
void ValidarPeriodo(DateBox *start, DateBox *end);

} // namespace korva
