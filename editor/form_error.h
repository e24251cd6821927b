#pragma once
// A failure that a procedure of the main window does not handle itself. The
// window's start reports it with its number and description and then closes;
// during the run the handler's guard reports it and the window goes on.

#include "forms/failure.h"

#include <string>

namespace editor {

enum class FailureNumber : int {
    Unexpected = forms::UnforeseenFailure,
    NoSavedGameToShow = 1001,
    TooManyOpponents = 1002,
    MissingOpponentRow = 1003,
    NoSavedGame = 1004,          // the saved-game file holds none
    SavedGamesUnreadable = 1005, // the saved-game file could not be read
};

class FormError : public forms::Failure {
public:
    FormError(FailureNumber number, const std::string& description)
        : forms::Failure(static_cast<int>(number), description) {}
};

} // namespace editor
