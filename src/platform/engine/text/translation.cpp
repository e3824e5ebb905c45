/*
 * Keeps a label's words in the player's language through a component on the label's node, which
 * holds the recipe for the words and the string it last wrote. A language change runs the recipe
 * again only while the label still shows that string.
 */
#include "platform/engine/text/translation.h"

#include "platform/base/optional.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk {
namespace {

/// Writes its label's words again when the language changes, while the label still shows them.
class TranslatedLabel : public Component {
 public:
  TranslatedLabel() { Localization::Changed().Subscribe(this, &TranslatedLabel::Refresh); }

  void Show(Text& label, Translation words) {
    label_ = label;
    words_ = std::move(words);
    Write();
  }

 private:
  void Refresh() {
    if (label_ && label_->GetText() == written_) Write();
  }
  void Write() {
    written_ = words_->Write();
    label_->SetText(written_);
  }

  Handle<Text> label_;
  Optional<Translation> words_;
  std::string written_;
};

}  // namespace

Translation::Translation(std::string key)
    : form_(kNoOwner, [key = std::move(key)] { return Localization::Text(key); }) {}

Translation Translation::Formed(Func<std::string()> form) { return Translation(std::move(form)); }

void ShowTranslated(Text& label, Translation words) {
  // Reuses the node's component if it has one, so newer words replace older ones.
  label.GetNode().GetOrAdd<TranslatedLabel>().Show(label, std::move(words));
}

}  // namespace tresk
