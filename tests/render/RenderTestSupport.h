#pragma once
// Shared by the render tests: where the test data lives, and a world that loads
// the render gallery (tests/data/render) with a render service.

#include "engine/render/Image.h"
#include "tests/support/TestWorld.h"

#include <memory>
#include <string>

namespace fp {
class GameObject;
class RenderBackend;
class RenderService;
}  // namespace fp

namespace fp::test {

std::string RenderDataDir();  // tests/data/render

// A context with the asset database and a render service over `backend`.
class RenderWorldFixture {
public:
  explicit RenderWorldFixture(std::unique_ptr<RenderBackend> backend, std::string contentDir = RenderDataDir());
  TestWorld& world() { return world_; }
  RenderService& renderer() { return *renderer_; }
  // A loaded object by name (inactive ones too), or null.
  GameObject* Find(const std::string& name) const;

private:
  TestWorld world_;
  RenderService* renderer_;
};

// Pixel at (x, y) counted from the bottom left (screen convention).
inline Color32 ScreenPixel(const Image& img, int x, int y) { return img.GetPixel(x, img.height() - 1 - y); }

}  // namespace fp::test
