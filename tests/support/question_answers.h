// Answers a question overlay as a click on its button does, without the mouse: the OK button's
// press sets its value and its release tells the overlay; Cancel tells it at the press.
#pragma once
#include "ui/toolkit/vl_confirmation.h"

namespace zd::test {

inline void answerOk(VLConfirmation* question) {
  question->getOkButton()->setValue(1.f);
  question->valueChanged(question->getOkButton());
}

}  // namespace zd::test
