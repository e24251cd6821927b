/*
 * Connects each element's signals to its set's ControlArrayEvents with the element's index in
 * front. Check boxes and picture boxes forward MouseDown, and labels forward Click.
 */
#include "forms/control_array.h"

#include "forms/check_box.h"
#include "forms/label.h"
#include "forms/picture_box.h"

namespace forms {

namespace {

// MouseDown of any element kind, passed on with the index in front.
template <class Element>
void ForwardMouseDown(ControlArrayEvents& events, int index, Element& control) {
    // The events object is the context, so the connection ends with the set. The index is captured
    // by value, so each element keeps its own.
    QObject::connect(&control, &Element::MouseDown, &events,
                     [&events, index](int button, int shift, float x, float y) {
                         emit events.MouseDown(index, button, shift, x, y);
                     });
}

} // namespace

void ForwardEvents(ControlArrayEvents& events, int index, CheckBox& control) {
    ForwardMouseDown(events, index, control);
}

void ForwardEvents(ControlArrayEvents& events, int index, PictureBox& control) {
    ForwardMouseDown(events, index, control);
}

void ForwardEvents(ControlArrayEvents& events, int index, Label& control) {
    QObject::connect(&control, &Label::Click, &events,
                     [&events, index] { emit events.Click(index); });
}

} // namespace forms
