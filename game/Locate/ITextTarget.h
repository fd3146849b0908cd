#pragma once
// What LocalizedText writes into: the text widget on the same game object. The
// UI module's text widgets (the plain UI text and the rich text mesh) implement
// it; LocalizedText finds the first one with GetComponent<ITextTarget>().

#include <string>

namespace fp::game::Locate {

class ITextTarget {
public:
  virtual ~ITextTarget() = default;
  // Replaces the whole displayed text (UTF-8, may hold line feeds and rich-text tags).
  virtual void SetText(const std::string& text) = 0;
};

}  // namespace fp::game::Locate
