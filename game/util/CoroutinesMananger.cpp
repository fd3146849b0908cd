/*
 * Creates the shared runner on demand and forwards routines to it. Start goes through GetGlobal
 * and so may create the object, while Stop looks only at the stored reference and never creates
 * one.
 */
#include "game/util/CoroutinesMananger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace fp::game {

fp::Ref<CoroutinesMananger> CoroutinesMananger::global;

namespace {
void ResetGlobal() { CoroutinesMananger::global.Reset(); }
// The comma expression registers the reset during static initialisation and yields true just to
// give the constant a value.
[[maybe_unused]] const bool kResetRegistered = (fp::StaticResets::Add(&ResetGlobal), true);
}  // namespace

CoroutinesMananger* CoroutinesMananger::GetGlobal() {
  // A runner already marked for destruction can still be reached through the reference, but
  // routines started on it would end with it, so a new one takes its place.
  if (CoroutinesMananger* g = global.get())
    if (!g->isDestroyPending() && !g->gameObject()->isDestroyPending()) return g;
  fp::GameObject* go = fp::GameObject::Create("CoroutinesMananger");
  go->SetHideFlags(fp::HideFlags::HideAndDontSave);
  fp::Object::DontDestroyOnLoad(go);
  auto* runner = go->AddComponent<CoroutinesMananger>();
  runner->SetHideFlags(fp::HideFlags::HideAndDontSave);
  global = runner;
  return runner;
}

fp::Coroutine CoroutinesMananger::Start(fp::Routine routine) {
  return GetGlobal()->StartCoroutine(std::move(routine));
}

void CoroutinesMananger::Stop(const fp::Coroutine& routine) {
  if (CoroutinesMananger* g = global.get()) g->StopCoroutine(routine);
}

}  // namespace fp::game
