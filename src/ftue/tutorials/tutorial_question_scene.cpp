#include "ftue/tutorials/tutorial_question_controller.h"
#include "ui/kit/kit.h"

namespace tresk::ftue {

TutorialQuestionController& BuildTutorialQuestion(Node node, bool ftue2023) {
  auto& question = node.Add<TutorialQuestionController>();
  node.Stretch();
  question.animator = kit::ShowHide(node, {.entrance = kit::Entrance::FromBottom});
  kit::Dimmer(node);
  // Above the splash's loading words and bar, which would show between the buttons or under them
  // where the screen is no taller than the canvas.
  const auto column = kit::Column(node, "Question").At(anchor::kCenter, {0, 190});
  kit::Picture(column, "Host", "tutorials/host", 260);
  const auto balloon = kit::Balloon(column, "Balloon", 560);
  kit::Title(balloon, "Title", "TutorialQuestion_Title");
  kit::Body(balloon, "Message",
            ftue2023 ? "TutorialQuestion_Message2023" : "TutorialQuestion_Message");
  kit::Button(column, "Accept",
              {.label = "TutorialQuestion_Accept",
               .onClick = {question, &TutorialQuestionController::AcceptTutorial}});
  kit::SecondaryButton(column, "Refuse",
                       {.label = "TutorialQuestion_Refuse",
                        .onClick = {question, &TutorialQuestionController::RefuseTutorial}});
  return question;
}

}  // namespace tresk::ftue
