// Content loading costs: a 5,000-object scene from JSON, and instantiating a
// 50-object prefab 1,000 times. Figures are printed; nothing here is asserted.

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace fp;
namespace fs = std::filesystem;

// Each benchmark writes its own content folder, starts an engine on the empty scene and times only
// the loading or copying, with clearing up done while the clock is paused. Marker is the component
// named in the generated JSON, and its reflected fields take the values written there, including a
// reference to another object. At the end the engine is let go before its content folder is
// deleted.
class Marker : public Behaviour {
  FP_OBJECT(Marker, Behaviour)
public:
  float m_Speed = 1;
  int m_Steps = 0;
  Vector3 m_Offset{0};
  Ref<Transform> m_Target;
  static void Reflect(TypeBuilder<Marker>& t) {
    t.Field("m_Speed", &Marker::m_Speed)
        .Field("m_Steps", &Marker::m_Steps)
        .Field("m_Offset", &Marker::m_Offset)
        .Field("m_Target", &Marker::m_Target);
  }
};

// A content folder with a 5,000-object scene and a 50-object prefab.
fs::path MakeContent() {
  // The process id keeps runs going on side by side out of each other's files. Both benchmarks of
  // one process share this path, one after the other, each removing it when done.
  fs::path dir = fs::temp_directory_path() / ("fp_bench_assets_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Scenes");
  fs::create_directories(dir / "Prefabs");
  std::ofstream(dir / "BuildSettings.json") << R"({"scenes": ["Big", "Empty"]})";
  std::ofstream(dir / "Scenes/Empty.json") << R"({"objects": []})";
  nlohmann::json scene = {{"objects", nlohmann::json::array()}};
  // Ids start at 1, and each object targets the next one: object 1 refers to 2, and object 5000
  // wraps round to 5000 % 5000 + 1 = 1. All but the last reference therefore point to an object
  // further on in the file.
  for (int i = 1; i <= 5000; ++i)
    scene["objects"].push_back({{"id", i},
                                {"name", "Object " + std::to_string(i)},
                                {"position", {i % 50, 0, i / 50}},
                                {"components",
                                 {{{"type", "Marker"},
                                   {"fields",
                                    {{"m_Speed", 2.5},
                                     {"m_Steps", i},
                                     {"m_Offset", {0, 1, 0}},
                                     {"m_Target", {{"ref", i % 5000 + 1}}}}}}}}});
  std::ofstream(dir / "Scenes/Big.json") << scene.dump();
  nlohmann::json root = {{"id", 1}, {"name", "Root"}, {"children", nlohmann::json::array()}};
  // The root has id 1, so ids 2 to 50 add 49 children and make 50 objects, each child referring
  // back to the root.
  for (int i = 2; i <= 50; ++i)
    root["children"].push_back({{"id", i},
                                {"name", "Part"},
                                {"components", {{{"type", "Marker"}, {"fields", {{"m_Target", {{"ref", 1}}}}}}}}});
  std::ofstream(dir / "Prefabs/Thing.json") << nlohmann::json({{"root", root}}).dump();
  return dir;
}

std::unique_ptr<Engine> MakeEngine(const fs::path& content) {
  Log::SetStderr(false);
  TypeRegistry::Get().Register<Marker>();
  EngineConfig config;
  config.contentDir = content.string();
  auto e = std::make_unique<Engine>(config);
  AssetDatabase::Install(*e);
  e->Start("Empty");
  return e;
}

void BM_Load5000ObjectScene(benchmark::State& state) {
  fs::path content = MakeContent();
  auto engine = MakeEngine(content);
  for (auto _ : state) {
    SceneManager::LoadScene("Big");
    state.PauseTiming();
    SceneManager::LoadScene("Empty");
    // No frame runs in this loop, so pending destroys are processed by hand; otherwise objects of
    // one pass could linger into the next.
    engine->lifecycle().ProcessDestroys();
    state.ResumeTiming();
  }
  state.SetLabel("goal < 50 ms");
  engine.reset();
  fs::remove_all(content);
}
BENCHMARK(BM_Load5000ObjectScene)->Unit(benchmark::kMillisecond);

void BM_Instantiate50ObjectPrefab1000Times(benchmark::State& state) {
  fs::path content = MakeContent();
  auto engine = MakeEngine(content);
  GameObject* prefab = AssetDatabase::Current().LoadPrefab("Prefabs/Thing.json");
  std::vector<GameObject*> made(1000);
  for (auto _ : state) {
    // One iteration makes all 1,000 copies, 50,000 objects, so the goal in the label is for the
    // whole batch and not for a single copy.
    for (auto& m : made) m = Instantiate(prefab);
    state.PauseTiming();
    for (GameObject* m : made) Object::Destroy(m);
    engine->lifecycle().ProcessDestroys();
    state.ResumeTiming();
  }
  state.SetLabel("goal < 20 ms");
  engine.reset();
  fs::remove_all(content);
}
BENCHMARK(BM_Instantiate50ObjectPrefab1000Times)->Unit(benchmark::kMillisecond);

}  // namespace
