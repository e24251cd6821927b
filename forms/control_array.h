#pragma once
// Indexed sets: several controls of one kind under one name. An event of an
// element reaches the set's signal together with the element's index.

#include <QObject>
#include <map>
#include <stdexcept>
#include <string>

namespace forms {

class CheckBox;
class Label;
class PictureBox;

class ControlArrayEvents : public QObject {
    Q_OBJECT
signals:
    void Click(int index);
    void MouseDown(int index, int button, int shift, float x, float y);
};

// Passes the events of one element on to its set.
void ForwardEvents(ControlArrayEvents& events, int index, CheckBox& control);
void ForwardEvents(ControlArrayEvents& events, int index, Label& control);
void ForwardEvents(ControlArrayEvents& events, int index, PictureBox& control);

template <class Element> class ControlArray {
public:
    // The set does not own its elements: their container does.
    Element* Add(int index, Element* control) {
        elements_[index] = control;
        ForwardEvents(events_, index, *control);
        return control;
    }

    bool Exists(int index) const { return elements_.count(index) != 0; }

    // Throws std::out_of_range for an index that names no element.
    Element* operator()(int index) const {
        const auto found = elements_.find(index);
        if (found == elements_.end())
            throw std::out_of_range("Control array element " + std::to_string(index) +
                                    " does not exist");
        return found->second;
    }

    int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }

    ControlArrayEvents* Events() { return &events_; }

private:
    std::map<int, Element*> elements_;
    ControlArrayEvents events_;
};

} // namespace forms
