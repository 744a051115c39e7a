#pragma once
// A hit marker over the cross-hair: a short flash on every hit of the player's bullets, a second
// one when the hit kills. It shows in real time, so it reads the same in bullet time.
#include "platform/ballistics/Ballistics.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::ballistics {

class HitMarker : public Component {
  public:
    static constexpr std::string_view kTypeName = "HitMarker";

    ObjRef hitMark;
    ObjRef killMark;
    ObjRef shooterRoot;  // only hits by weapons under this object count; none: every hit
    float showSeconds = 0.2f;

    int hits() const { return hits_; }
    int kills() const { return kills_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void reflect(TypeBuilder<HitMarker>& b) {
        b.field("hits", &HitMarker::hits_).field("kills", &HitMarker::kills_);
    }

  private:
    void onHit(const BulletHit& h);
    int listener_ = 0;
    int hits_ = 0;
    int kills_ = 0;
    float shownAt_ = -1;
};

}  // namespace eng::ballistics
