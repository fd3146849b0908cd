/*
 * Builds a small stage in code: a camera, an atlas cut from a generated texture, and two emitters
 * that both draw the atlas's opaque part. The texture is painted before the atlas is built from
 * it, and the atlas exists before the emitters that point to it. Each emitter is switched off
 * while its fields are set and switched on again last.
 */
#include "tests/animbind/ParticleScene.h"

#include "engine/animation/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"

namespace fp::test {

void ParticleScene::Create() {
  GameObject* eye = GameObject::Create("Camera");
  eye->transform()->SetPosition({0, 8, -4.6f});
  // The view direction to the origin is the negated position, so the position has to be set first.
  eye->transform()->SetForward(-eye->transform()->position());
  camera = eye->AddComponent<Camera>();
  camera->SetFieldOfView(40);
  camera->SetBackgroundColor(kBackground);

  texture = Texture2D::Create(64, 32, {255, 255, 255, 255});
  texture->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
  // Only alpha changes, in columns 32 to 63; the colour stays white, so the halves differ in
  // nothing but opacity.
  for (int y = 0; y < 32; ++y)
    for (int x = 32; x < 64; ++x) texture->SetPixel(x, y, {255, 255, 255, 0});
  texture->Apply();
  atlas = Asset::CreateInstance<SpriteAtlas>();
  atlas->SetName("Particles");
  atlas->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
  atlas->Build(texture, {{"Dot", {0, 0, 32, 32}}, {"Hole", {32, 0, 32, 32}}}, 64);

  burst = GameObject::Create("Burst")->AddComponent<ParticleEmitter>();
  burst->SetEnabled(false);  // configured before it plays on enable
  burst->m_PlayOnAwake = true;
  burst->m_Looping = false;
  burst->m_Duration = 1;
  burst->m_RateOverTime = 0;
  // With a zero rate and no looping this entry is the only source of particles, and their 5 s
  // lifetime outlasts the 1 s duration.
  burst->m_Bursts = {{0, 8}};
  burst->m_StartLifetime = {5, 5};
  burst->m_StartSpeed = {3, 3};
  burst->m_StartSize = {0.3f, 0.3f};
  burst->m_StartColor = kTint;
  burst->m_ConeAngle = 80;
  burst->m_SimulationSpace = ParticleSimulationSpace::World;
  burst->m_Atlas = atlas;
  burst->m_SpriteName = "Dot";
  burst->SetEnabled(true);

  GameObject* at = GameObject::Create("Single");
  at->transform()->SetPosition(kSingleAt);
  single = at->AddComponent<ParticleEmitter>();
  single->SetEnabled(false);
  single->m_PlayOnAwake = false;
  single->m_RateOverTime = 0;
  single->m_StartLifetime = {5, 5};
  single->m_StartSpeed = {0, 0};
  single->m_StartSize = {0.8f, 0.8f};
  single->m_StartColor = kTint;
  single->m_Atlas = atlas;
  single->m_SpriteName = "Dot";
  single->m_SortingOrder = 1;
  single->SetEnabled(true);
}

}  // namespace fp::test
