#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/registry.h"
#include "utils/Pool.h"

// The pool registry: named pools of ready copies of templates. In a level it
// sits on the object tagged "--PoolerList". Failed operations only log and
// leave the registry as it was.
class Quarnel : public engine::Component {
public:
    using ObjectList = std::vector<engine::Ref<engine::SceneObject>>;
    using PoolList = std::vector<std::shared_ptr<Pool>>;

    // Where the templates the registry pools itself are moved before their
    // pool is made, so that fresh copies appear out of sight.
    static constexpr engine::Vector3 kParkingPosition{-8000, 0, 0};

    // Enemies and bosses whose shots and muzzle effects are pooled at set-up.
    ObjectList EnemyesAnalisi;
    // May come pre-filled from content with MaxSize, DefaultSize and PooledObject.
    PoolList MasterPool;

    Quarnel() = default;
    // A copy takes the settings of the pools, not their copies: it sets up its own.
    Quarnel(const Quarnel& o);
    Quarnel& operator=(const Quarnel&) = delete;

    void awake() override;

    // The first pool of exactly that name (case-sensitive), or nullptr. Valid
    // while the pool stays in the registry.
    Pool* ReturnPool(const std::string& PoolName) const;
    // Named after the registry's own object.
    std::shared_ptr<Pool> CreatePool(const engine::Ref<engine::SceneObject>& Object, int Max, int Size);
    // Made, initialised and added; when that fails, an error and a record of
    // the arguments that is neither initialised nor added.
    std::shared_ptr<Pool> CreatePool(const engine::Ref<engine::SceneObject>& Object, int Max, int Size,
                                     const std::string& Name);

    // One copy back to the pool of its own name, or of PoolName; a missing
    // pool is made first (no cap, 5 copies of the object) with a warning.
    bool Kill(const engine::Ref<engine::SceneObject>& Object);
    bool Kill(const engine::Ref<engine::SceneObject>& Object, const std::string& PoolName);
    // The first element gives the default name and the template of a pool made on demand.
    void Kill(const ObjectList& Objects);
    void Kill(const ObjectList& Objects, const std::string& PoolName);
    void KillAllInPool(const std::string& PoolName);
    void KillAllInAllPools();

    // A missing pool, or a failure, logs an error and answers a new empty scene object.
    engine::SceneObject* Resurrect(const std::string& PoolName);
    engine::SceneObject* Resurrect(const std::string& PoolName, float Position_x, float Position_y, float Position_z);
    engine::SceneObject* Resurrect(const std::string& PoolName, float Position_x, float Position_y, float Position_z,
                                   float Rotation_x, float Rotation_y, float Rotation_z, float Rotation_w);

    void Populate(const std::string& PoolName);
    void Populate(const std::string& PoolName, int Size);
    void Populate(const std::string& PoolName, int Size, PopulateType Type);
    void Purge(const std::string& PoolName);
    void PurgeAll();
    void PopulateAll();
    void DestroyPool(const std::string& PoolName);
    // Last pool to first.
    void DestroyAllPools();

    // Registers a template and what it spawns: enemy bullets with their
    // explosions and multi-shots, the hero's projectiles with their hit
    // explosions.
    void addPoolsFromGameoObject(const engine::Ref<engine::SceneObject>& go);
    // A pool of 15 (at most 100) copies unless one of the object's name exists.
    void addToMasterPoolNoDuplicate(const engine::Ref<engine::SceneObject>& oggetto);

    // Steps of the set-up.
    void autoAddPoolingObject();
    void setNamePool();
    void checkIfSoundExistAndPrelaod(const engine::Ref<engine::SceneObject>& contenitoreSoundGO);

private:
    static void park(engine::SceneObject& o);
    std::shared_ptr<Pool> makePool(const engine::Ref<engine::SceneObject>& Object, int Max, int Size,
                                   const std::string& Name);
};

// Pools in content: {"MaxSize": 100, "DefaultSize": 15, "PooledObject": ref}.
namespace engine {
template <>
struct FieldTraits<std::shared_ptr<Pool>> {
    static constexpr FieldKind kind = FieldKind::Other;
    static constexpr bool mayReference = true;
    static Json get(const std::shared_ptr<Pool>& v);
    static void set(std::shared_ptr<Pool>& v, const Json& j, const FieldContext& ctx);
    static void remap(std::shared_ptr<Pool>& v, const RemapTable& t);
    static const FieldCodec& codec();
};
}  // namespace engine
