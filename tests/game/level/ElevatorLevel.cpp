/*
 * Builds a level with a floor, a ledge and a movable deck between them, then moves the deck as a
 * finger would. The constructor extends the base level, rebuilds its mesh and runs one frame, so
 * callers receive a platform that has already started. A Finger keeps one world point, projects it
 * to the screen and passes the same event object to the elevator's begin, drag and end handlers,
 * without going through the controller.
 */
#include "tests/game/level/ElevatorLevel.h"

#include "engine/core/Transform.h"
#include "engine/navigation/NavBox.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/level/Elevator.h"
#include "game/level/GameLogic.h"

namespace fp::game::elevator_test {

namespace {

// A walkable, solid slab whose top is at the object's origin.
void MakeSlab(fp::GameObject* go, const fp::Vector3& size) {
  // Half the height down puts the top face at y 0: a 0.2 slab is centred at -0.1. The walkable box
  // and the collider share it, so both surfaces agree.
  const fp::Vector3 center{0, -size.y / 2, 0};
  go->AddComponent<fp::NavMeshSourceTag>();
  auto* nav = go->AddComponent<fp::NavBox>();
  nav->SetCenter(center);
  nav->SetSize(size);
  auto* box = go->AddComponent<fp::BoxCollider>();
  box->SetCenter(center);
  box->SetSize(size);
}

fp::NavMeshLink* MakeLink(const char* name, fp::Transform* parent, float startX, float endX) {
  fp::GameObject* go = fp::GameObject::CreateChild(name, parent);
  auto* link = go->AddComponent<fp::NavMeshLink>();
  link->SetStartPoint({startX, 0, 0});
  link->SetEndPoint({endX, 0, 0});
  link->SetWidth(0.8f);
  return link;
}

}  // namespace

ElevatorLevel::ElevatorLevel(ElevatorLevelDesc desc) {
  logic_test::LevelDesc level;
  level.heroes = desc.heroes;
  level_ = std::make_unique<logic_test::LevelWorld>(level);

  fp::GameObject* ledge = fp::GameObject::Create("Ledge");
  ledge->transform()->SetPosition({11.5f, kStep, 0});
  MakeSlab(ledge, {6, 0.2f, 10});

  fp::GameObject* deck = fp::GameObject::Create("Elevator 1");
  // Inactive until its links and limits are set, so the elevator starts up with all of them.
  deck->SetActive(false);
  deck->transform()->SetPosition(kDeckTop);
  MakeSlab(deck, {3, 0.2f, 3});
  // From the deck's centre at x 6.75, the outer ends fall at x 4.5 and 9, each half a metre inside
  // its neighbour's edge.
  west = MakeLink("Link West", deck->transform(), -1.0f, -2.25f);
  east = MakeLink("Link East", deck->transform(), 1.0f, 2.25f);
  elevator = deck->AddComponent<Elevator>();
  elevator->limitMin = desc.limitMin;
  elevator->limitMax = desc.limitMax;
  elevator->_snapGrid = kStep;
  deck->SetActive(true);

  // x from the floor's west edge to the ledge's east edge; y over the deck's
  // whole travel (GetLevelBounds adds a metre on top).
  GameLogic* logic = level_->logic();
  // The 0.3 leaves room below the 0.2 thick deck at its lowest: limitMin -1 gives -1.5 - 0.3 =
  // -1.8.
  const float low = std::min(0.0f, kStep * float(desc.limitMin)) - 0.3f;
  const float high = std::max(kStep, kStep * float(desc.limitMax));
  logic->bounds.SetMinMax({-5, low, -5}, {14.5f, high, 15});
  logic->UpdateNavMesh();
  world().Step();  // the elevator's first frame
}

ElevatorLevel::~ElevatorLevel() = default;

float ElevatorLevel::height() const { return elevator->transform()->localPosition().y; }

bool ElevatorLevel::Settle(double seconds) {
  return level_->StepUntil(
      [this] { return elevator->State() == PlateauState::Idle && !elevator->isAnimating(); }, seconds);
}

bool ElevatorLevel::Reaches(const fp::Vector3& from, const fp::Vector3& to) {
  fp::NavMeshPath path;
  return fp::NavMesh::CalculatePath(from, to, fp::NavMesh::AllAreas, path) &&
         path.status() == fp::NavMeshPathStatus::PathComplete;
}

ElevatorLevel::Finger::Finger(ElevatorLevel& level, const fp::Vector3& at)
    : level_(level), point_(at), data_(std::make_unique<fp::PointerEventData>()) {
  Aim();
  level_.elevator->OnBeginDrag(*data_);
}

ElevatorLevel::Finger::~Finger() = default;

void ElevatorLevel::Finger::Aim() {
  data_->position = level_.level().ScreenOf(point_);
  data_->pointerCurrentRaycast.screenPosition = data_->position;
  data_->pointerCurrentRaycast.worldPosition = point_;
}

void ElevatorLevel::Finger::Rise(float dy) {
  // Along the camera's up axis the point stays on the camera-facing plane.
  const fp::Vector3 up = level_.level().camera()->transform()->up();
  // Dividing by up.y makes the height change exactly `dy`: with up.y 0.5, a rise of 1 moves the
  // point 2 along the axis. It must not be zero.
  point_ += up * (dy / up.y);
  Aim();
  level_.elevator->OnDrag(*data_);
}

void ElevatorLevel::Finger::Lift() { level_.elevator->OnEndDrag(*data_); }

}  // namespace fp::game::elevator_test
