#pragma once
// A failure that a procedure of the main window does not handle itself. The
// window's start reports it with its number and description and then closes.

#include <stdexcept>
#include <string>

namespace editor {

enum class FailureNumber : int {
    Unexpected = 1000, // a failure the program did not foresee
    NoSavedGameToShow = 1001,
    TooManyOpponents = 1002,
    MissingOpponentRow = 1003,
    NoSavedGame = 1004, // the saved-game file holds none
};

class FormError : public std::runtime_error {
public:
    FormError(FailureNumber number, const std::string& description)
        : std::runtime_error(description), number_(number) {}

    int Number() const { return static_cast<int>(number_); }
    std::string Description() const { return what(); }

private:
    FailureNumber number_;
};

} // namespace editor
