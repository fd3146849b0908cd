#include "game/flow/EndScreen.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Locate/LocalizedText.h"
#include "game/flow/EndMenu.h"
#include "game/flow/Input.h"
#include "game/flow/Transition.h"
#include "game/progress/GameSceneAsset.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"

namespace fp::game {

void EndScreen::Reflect(fp::TypeBuilder<EndScreen>& t) {
  t.Field("m_AcceptAfter", &EndScreen::m_AcceptAfter)
      .Field("m_Title", &EndScreen::m_Title)
      .Field("m_Hint", &EndScreen::m_Hint)
      .Field("m_NextTitle", &EndScreen::m_NextTitle)
      .Field("m_NextHint", &EndScreen::m_NextHint)
      .Operation("Leave", &EndScreen::Leave);
}

std::string EndScreen::NextPackageLevel() {
  const PackageData* done = EndMenu::PlayedPack.get();
  if (!done) return {};
  const int next = PackageDataHelper::FindPackageIndex(done) + 1;
  if (next <= 0 || next >= PackageDataHelper::packageCount()) return {};
  const PackageData* pack = PackageDataHelper::GetPackageData(next);
  const GameSceneAsset* first = pack ? pack->FristScene() : nullptr;
  return first ? first->name : std::string();
}

std::string EndScreen::FirstLevel() {
  const GameSceneAsset* first = PackageDataHelper::GetFristLevel();
  return first ? first->name : std::string();
}

void EndScreen::OnEnable() {
  if (!NextPackageLevel().empty()) {
    auto say = [](const fp::Ref<Locate::LocalizedText>& text, const Locate::LocalizedString& what) {
      if (Locate::LocalizedText* t = text.get()) {
        t->m_Text = what;
        t->LoadLocalizedString();
      }
    };
    say(m_Title, m_NextTitle);
    say(m_Hint, m_NextHint);
  }
  shown_ = 0.0f;
  pressed_ = false;
  // Whatever is held as the scene arrives began before it: only its release shows.
  wasHeld_ = Input::GetMouseButton(0) || Input::touchCount() > 0;
}

void EndScreen::Update() {
  shown_ += fp::Time::deltaTime();
  // The game's input gate answers "nothing" while a transition covers the
  // screen. A press shows as the button or a finger going down this frame, or
  // as held now and not in the last frame (the same for a release), so that no
  // way the input arrives between two frames is missed.
  bool held = Input::GetMouseButton(0);
  bool down = Input::GetMouseButtonDown(0);
  bool up = Input::GetMouseButtonUp(0);
  for (const fp::Touch& touch : Input::touches()) {
    const bool lifted = touch.phase == fp::TouchPhase::Ended || touch.phase == fp::TouchPhase::Canceled;
    held = held || !lifted;
    down = down || touch.phase == fp::TouchPhase::Began;
    up = up || touch.phase == fp::TouchPhase::Ended;
  }
  down = down || (held && !wasHeld_);
  up = up || (!held && wasHeld_);
  wasHeld_ = held;
  if (leaving_) return;
  if (shown_ < m_AcceptAfter) {
    pressed_ = false;
    return;
  }
  if (down) pressed_ = true;
  if (up && pressed_) Leave();
}

void EndScreen::Leave() {
  if (leaving_) return;
  std::string level = NextPackageLevel();
  if (level.empty()) level = FirstLevel();
  if (level.empty()) {
    fp::Log::Error("[ERROR] [END] No package lists a level to return to; the end scene stays");
    return;
  }
  leaving_ = true;
  Transition::ChangeTo(level);
}

}  // namespace fp::game
