#pragma once
// Where the toolkit's events reach the windows' handlers. No exception may leave a
// handler into the toolkit's event loop: one that escapes is reported in the failure
// form, and the program goes on with the next event.

#include <QObject>
#include <functional>

namespace forms {

// Runs `handler` to its end; false when a failure escaped it and was reported.
bool RunGuarded(const std::function<void()>& handler) noexcept;

// Hooks `handler` of `receiver` to an event of `sender`, guarded; the handler takes
// the event's first arguments (all, or fewer).
template <class Sender, class EventClass, class... EventArgs, class Receiver, class HandlerClass,
          class... HandlerArgs>
void Connect(Sender* sender, void (EventClass::*event)(EventArgs...), Receiver* receiver,
             void (HandlerClass::*handler)(HandlerArgs...)) {
    QObject::connect(sender, event, receiver, [receiver, handler](HandlerArgs... args) {
        RunGuarded([&] { (receiver->*handler)(args...); });
    });
}

} // namespace forms
