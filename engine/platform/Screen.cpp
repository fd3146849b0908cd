/*
 * Passes each call on to the Display service of the current engine context. The service is looked
 * up anew every time and no pointer is kept, so a change of context or display shows at the next
 * call. Without a display the getters return fixed defaults and the setters do nothing.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessDisplay.h"

namespace fp {

namespace {
Display* Current() { return Engine::Current().GetService<Display>(); }
}  // namespace

int Screen::width() {
  Display* d = Current();
  return d ? d->widthPx() : HeadlessDisplay::kDefaultWidth;
}
int Screen::height() {
  Display* d = Current();
  return d ? d->heightPx() : HeadlessDisplay::kDefaultHeight;
}
float Screen::dpi() {
  Display* d = Current();
  return d ? d->dpi() : 0.f;
}
bool Screen::fullScreen() {
  Display* d = Current();
  return d && d->fullScreen();
}
void Screen::SetFullScreen(bool fullScreen) {
  if (Display* d = Current()) d->SetFullScreen(fullScreen);
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (Display* d = Current()) d->SetResolution(width, height, fullScreen);
}
Resolution Screen::currentResolution() {
  Display* d = Current();
  return d ? d->currentResolution() : Resolution{HeadlessDisplay::kDefaultWidth, HeadlessDisplay::kDefaultHeight, 0};
}

}  // namespace fp
