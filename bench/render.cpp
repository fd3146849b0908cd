// Renderer benchmarks (printed, never asserted). A scene of 2,000 mesh renderers
// (cubes, wedges and cylinders in six materials, spread over a plateau) and 300
// sprites from one texture, seen by a perspective camera at 1280 x 720.
//   BM_SubmitNull  CPU time of a frame's scene walk, sort and batching (null backend)
//   BM_SubmitGL    the same plus issuing the GL calls (offscreen Mesa), no wait
//   BM_FrameGL     a whole frame until the GPU is done (glFinish): 1 / frames per second
// Goals: submit under 2 ms; 60 frames per second or more on llvmpipe.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <random>

namespace {

constexpr int kW = 1280, kH = 720, kMeshes = 2000, kSprites = 300;

// One context with the scene; the materials and sprite it made are its to free.
struct Scene {
  explicit Scene(std::unique_ptr<fp::RenderBackend> backend) : engine(fp::EngineConfig{}) {
    render = engine.AddService(std::make_unique<fp::RenderService>(std::move(backend)));
    render->SetDrawsAtRenderStep(false);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-30, 30), z(0, 60), tilt(-20, 20);
    fp::GameObject* cam = fp::GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPositionAndRotation({0, 18, -22}, fp::math::Euler(35, 0, 0));
    cam->AddComponent<fp::Camera>()->SetFarClipPlane(200);
    fp::GameObject* sun = fp::GameObject::Create("Sun");
    sun->transform()->SetRotation(fp::math::Euler(50, -30, 0));
    sun->AddComponent<fp::Light>();
    const fp::PrimitiveType kinds[] = {fp::PrimitiveType::Cube, fp::PrimitiveType::Wedge, fp::PrimitiveType::Cylinder};
    for (int i = 0; i < 6; ++i) {
      materials.push_back(fp::Material::Create("Lit", "M" + std::to_string(i)));
      materials.back()->SetColor({0.5f + 0.08f * i, 0.9f - 0.07f * i, 0.7f, 1});
    }
    for (int i = 0; i < kMeshes; ++i) {
      fp::GameObject* go = fp::GameObject::Create("Mesh");
      go->transform()->SetPositionAndRotation({x(rng), 0.5f, z(rng)}, fp::math::Euler(0, tilt(rng) * 4, 0));
      go->AddComponent<fp::MeshFilter>()->SetPrimitive({kinds[i % 3], fp::Vector3(1), 8});
      go->AddComponent<fp::MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(i % 6)]);
    }
    texture = fp::Texture2D::Create(64, 96, {240, 128, 118, 255});
    sprite = fp::Sprite::Create(texture, {0, 0, 64, 96}, {0.5f, 0}, 64);
    for (int i = 0; i < kSprites; ++i) {
      fp::GameObject* go = fp::GameObject::Create("Sprite");
      go->transform()->SetPositionAndRotation({x(rng), 1.0f, z(rng)}, fp::math::Euler(35, 0, 0));
      auto* r = go->AddComponent<fp::SpriteRenderer>();
      r->SetSprite(sprite);
      r->SetSortingOrder(i % 4);
    }
  }
  ~Scene() {
    for (fp::Material* m : materials) fp::Object::DestroyImmediate(m);
    fp::Object::DestroyImmediate(sprite);
    fp::Object::DestroyImmediate(texture);
  }
  fp::Engine engine;
  fp::RenderService* render;
  std::vector<fp::Material*> materials;
  fp::Texture2D* texture;
  fp::Sprite* sprite;
};

struct GLWindow {
  GLWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context) SDL_GL_SetSwapInterval(0);
  }
  ~GLWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

void Report(benchmark::State& state, fp::RenderService& r) {
  const fp::FrameStats& s = r.lastStats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["triangles"] = static_cast<double>(s.triangles);
}

void BM_SubmitNull(benchmark::State& state) {
  Scene scene(std::make_unique<fp::NullRenderBackend>());
  for (auto _ : state) scene.render->RenderFrame(kW, kH);
  Report(state, *scene.render);
}
BENCHMARK(BM_SubmitNull)->Unit(benchmark::kMillisecond);

void BM_SubmitGL(benchmark::State& state) {
  GLWindow gl;
  if (!gl.context) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  {
    Scene scene(fp::CreateGLRenderBackend());
    scene.render->RenderFrame(kW, kH);  // shaders and buffers made outside the timing
    glFinish();
    for (auto _ : state) {
      scene.render->RenderFrame(kW, kH);
      state.PauseTiming();
      glFinish();  // the GPU's time is BM_FrameGL's; keep the queue short
      state.ResumeTiming();
    }
    Report(state, *scene.render);
    scene.render->ReleaseGpuObjects();
  }
}
BENCHMARK(BM_SubmitGL)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_FrameGL(benchmark::State& state) {
  GLWindow gl;
  if (!gl.context) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  {
    Scene scene(fp::CreateGLRenderBackend());
    scene.render->RenderFrame(kW, kH);
    glFinish();
    for (auto _ : state) {
      scene.render->RenderFrame(kW, kH);
      SDL_GL_SwapWindow(gl.window);
      glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Report(state, *scene.render);
    scene.render->ReleaseGpuObjects();
  }
}
BENCHMARK(BM_FrameGL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace
