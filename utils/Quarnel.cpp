/*
 * Keeps a list of named pools and routes each request to kill, resurrect, populate or purge copies
 * to the pool of the given name. At set-up it walks the listed enemies and registers their shots
 * and effects, then initialises the pools that came from content, dropping null entries and those
 * that throw. New templates enter through CreatePool, which adds a pool to the list only once it
 * is initialised. All operations share MasterPool, and the name lookup is ReturnPool, so names
 * must be settled before pools are asked for. The end of the code reads and writes pool records as
 * JSON.
 */
#include "utils/Quarnel.h"

#include <algorithm>
#include <exception>

#include "enemies/Animazione3d.h"
#include "enemies/EnemyBullet.h"
#include "enemies/MultiEnemyBullet.h"
#include "engine/field_json.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "shell/PrelodSounFx.h"
#include "utils/AnimatorBaseController.h"
#include "utils/AutoDestroyDelay.h"
#include "weapons/CollisioneMissile.h"

using engine::Log;
using engine::Ref;
using engine::SceneObject;

// Null entries are copied as null, so the copy's list keeps the same length and order as the
// source's. Each other entry becomes a separate Pool built from four settings, so the two
// registries share no pool record.
Quarnel::Quarnel(const Quarnel& o) : engine::Component(o), EnemyesAnalisi(o.EnemyesAnalisi) {
    for (const auto& p : o.MasterPool)
        MasterPool.push_back(p ? std::make_shared<Pool>(p->PooledObject, p->MaxSize, p->DefaultSize, p->Name) : nullptr);
}

// ---------------------------------------------------------------- set-up

void Quarnel::awake() {
    // Pools found through the enemies are made first, so that the naming and the initialising loop
    // below run over the complete list.
    autoAddPoolingObject();
    setNamePool();
    // Runs from the last entry to the first because entries are erased on the way: an erase shifts
    // only entries that were already handled.
    for (std::size_t i = MasterPool.size(); i-- > 0;) {
        // A copy of the shared pointer, not a reference: the error message below reads the pool's
        // name after the list has let go of it.
        std::shared_ptr<Pool> p = MasterPool[i];
        if (!p) {
            MasterPool.erase(MasterPool.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Passes over pools that are already set up, as CreatePool initialises what it adds.
        if (p->Initialised) continue;
        try {
            p->Initialise(*this);
        } catch (const std::exception&) {
            MasterPool.erase(MasterPool.begin() + static_cast<std::ptrdiff_t>(i));
            Log::error("Object pool '" + p->Name + "' was unsuccessfully initialised and removed");
        }
    }
}

// Null enemies and enemies without an Animazione3d are skipped. For the others, both the shot
// templates and the effects shown at the start of a shot are registered, again leaving out null
// entries.
void Quarnel::autoAddPoolingObject() {
    for (const auto& enemy : EnemyesAnalisi) {
        if (!enemy) continue;
        auto* anim = enemy->getComponent<Animazione3d>();
        if (!anim) continue;
        for (const auto& colpo : anim->colpiPrefabs)
            if (colpo) addPoolsFromGameoObject(colpo);
        for (const auto& effetto : anim->listaEffettiStartColpo) {
            if (!effetto) continue;
            addPoolsFromGameoObject(effetto);
            // Registration preloads a sound only when it makes a new pool; this call also covers
            // an effect whose name already had one.
            checkIfSoundExistAndPrelaod(effetto);
        }
    }
}

// The template's name replaces whatever name the record carried; a pool without a template keeps
// its own.
void Quarnel::setNamePool() {
    for (const auto& p : MasterPool)
        if (p && p->PooledObject) p->Name = p->PooledObject->name();
}

void Quarnel::checkIfSoundExistAndPrelaod(const Ref<SceneObject>& contenitoreSoundGO) {
    if (auto* sound = contenitoreSoundGO->getComponent<PrelodSounFx>()) sound->preloadSound();
}

// ---------------------------------------------------------- registration

void Quarnel::park(SceneObject& o) { o.setPosition(kParkingPosition); }

// The name decides what counts as a duplicate: a different template with the same name gets no
// pool. Parking comes before CreatePool because the copies are made there.
void Quarnel::addToMasterPoolNoDuplicate(const Ref<SceneObject>& oggetto) {
    SceneObject& o = *oggetto;
    if (ReturnPool(o.name())) return;
    checkIfSoundExistAndPrelaod(oggetto);
    park(o);
    CreatePool(oggetto, 100, 15, o.name());
}

// Pools the object itself, then looks at its components to find what it spawns. The three
// component checks are independent, so an object with several of them goes through each branch.
void Quarnel::addPoolsFromGameoObject(const Ref<SceneObject>& go) {
    SceneObject& g = *go;
    auto* missile = g.getComponent<CollisioneMissile>();
    // Marked before the first copies are made, so that they too end by
    // deactivation rather than destruction.
    if (missile) missile->setIsPooledFrom(true);
    park(g);
    if (!ReturnPool(g.name())) addToMasterPoolNoDuplicate(go);

    if (auto* bullet = g.getComponent<EnemyBullet>()) {
        bullet->canceInvokeAutodestroy();
        // An explosion is moved to the parking position before its pool is made, even if a pool of
        // its name exists already.
        if (SceneObject* exp = bullet->esplosioneSelezionata.get()) {
            park(*exp);
            addToMasterPoolNoDuplicate(exp);
        }
        // The multi-shot is pooled only if it carries a MultiEnemyBullet. Each explosion in its
        // list is offered to the registry, but only the first bullet stands for the bullet list.
        if (SceneObject* multi = bullet->multiFireExplosion.get()) {
            if (auto* m = multi->getComponent<MultiEnemyBullet>()) {
                for (const auto& exp : m->l_exp)
                    if (exp) addToMasterPoolNoDuplicate(exp);
                if (!m->l_bullet.empty() && m->l_bullet.front()) addToMasterPoolNoDuplicate(m->l_bullet.front());
                addToMasterPoolNoDuplicate(multi);
            }
        }
    }

    // Here the registered object is itself a multi-shot, and its parts are handled as above. The
    // name is checked before parking, so a part that already has a pool is not moved.
    if (auto* m = g.getComponent<MultiEnemyBullet>()) {
        if (!m->l_bullet.empty()) {
            if (SceneObject* first = m->l_bullet.front().get(); first && !ReturnPool(first->name())) {
                park(*first);
                addToMasterPoolNoDuplicate(first);
            }
        }
        for (const auto& exp : m->l_exp)
            if (exp && !ReturnPool(exp->name())) {
                park(*exp);
                addToMasterPoolNoDuplicate(exp);
            }
    }

    if (missile) {
        // Returns at once if the pool was made above; if that creation failed, this is a second
        // try.
        addToMasterPoolNoDuplicate(go);
        if (SceneObject* exp = missile->getEsplosioneCorrispettivaAlColpo()) {
            park(*exp);
            // Both flags are set on the template before its pool is made, so the copies come from
            // a template that is already marked.
            if (auto* d = exp->getComponent<AutoDestroyDelay>()) d->setIsPoolerObj(true);
            if (auto* a = exp->getComponent<AnimatorBaseController>()) a->isFromPooler = true;
            addToMasterPoolNoDuplicate(exp);
        }
    }
}

// ----------------------------------------------------------------- pools

Pool* Quarnel::ReturnPool(const std::string& PoolName) const {
    // A linear scan that compares strings, so its cost grows with the number of pools. If two
    // pools share a name, the later one is not reached. Entries can be null until awake has
    // removed them.
    for (const auto& p : MasterPool)
        if (p && p->Name == PoolName) return p.get();
    return nullptr;
}

std::shared_ptr<Pool> Quarnel::CreatePool(const Ref<SceneObject>& Object, int Max, int Size) {
    return CreatePool(Object, Max, Size, object().name());
}

std::shared_ptr<Pool> Quarnel::makePool(const Ref<SceneObject>& Object, int Max, int Size, const std::string& Name) {
    return std::make_shared<Pool>(Object, Max, Size, Name);
}

// Does not look for an existing pool of the same name; callers that want no duplicates check with
// ReturnPool first.
std::shared_ptr<Pool> Quarnel::CreatePool(const Ref<SceneObject>& Object, int Max, int Size, const std::string& Name) {
    std::shared_ptr<Pool> p = makePool(Object, Max, Size, Name);
    try {
        p->Initialise(*this);
        // Added only after Initialise has returned, so a pool that throws does not enter the list.
        MasterPool.push_back(p);
        return p;
    } catch (const std::exception&) {
        Log::error("Creation of the pool '" + Name +
                   "' was unsuccessful. A non-initialised pool has been returned instead");
        // A new record rather than p, which may have been left half set up when the exception
        // came.
        return makePool(Object, Max, Size, Name);
    }
}

bool Quarnel::Kill(const Ref<SceneObject>& Object) {
    if (!Object) return false;
    return Kill(Object, Object->name());
}

bool Quarnel::Kill(const Ref<SceneObject>& Object, const std::string& PoolName) {
    if (!Object) return false;
    if (Pool* p = ReturnPool(PoolName)) return p->Kill(Object);
    // Held here: a pool whose creation failed is in no list.
    std::shared_ptr<Pool> made = CreatePool(Object, 0, 5, PoolName);
    Log::warning("The pool '" + PoolName + "' did not exist so was created");
    return made->Kill(Object);
}

void Quarnel::Kill(const ObjectList& Objects) {
    // The first element supplies the name, so if it is null the whole batch is ignored, whatever
    // follows it.
    if (Objects.empty() || !Objects.front()) return;
    Kill(Objects, Objects.front()->name());
}

void Quarnel::Kill(const ObjectList& Objects, const std::string& PoolName) {
    // Only emptiness is tested here; null elements are passed on to the pool with the rest.
    if (Objects.empty()) return;
    if (Pool* p = ReturnPool(PoolName)) {
        p->Kill(Objects);
        return;
    }
    std::shared_ptr<Pool> made = CreatePool(Objects.front(), 0, 5, PoolName);
    Log::warning("The pool '" + PoolName + "' did not exist so was created");
    made->Kill(Objects);
}

void Quarnel::KillAllInPool(const std::string& PoolName) {
    if (Pool* p = ReturnPool(PoolName))
        p->KillAll();
    else
        Log::error("The pool '" + PoolName + "' does not exist");
}

void Quarnel::KillAllInAllPools() {
    for (const auto& p : MasterPool)
        if (p) p->KillAll();
}

namespace {

// Runs take on the pool and gives back its answer unchanged. A null pool and a std::exception both
// fall through to the same error and placeholder object. The placeholder is added to no pool here,
// and each failed call creates another one.
template <class F>
SceneObject* resurrectOrEmpty(Pool* p, const std::string& PoolName, F&& take) {
    try {
        if (p) return take(*p);
    } catch (const std::exception&) {
    }
    Log::error("Resurrecting an object from the pool '" + PoolName +
               "' was unsuccessful. Are you sure the pool exists? An empty GameObject has been returned instead");
    return engine::Game::current().createObject("GameObject");
}

}  // namespace

SceneObject* Quarnel::Resurrect(const std::string& PoolName) {
    return resurrectOrEmpty(ReturnPool(PoolName), PoolName, [](Pool& p) { return p.Resurrect(); });
}

SceneObject* Quarnel::Resurrect(const std::string& PoolName, float Position_x, float Position_y, float Position_z) {
    return resurrectOrEmpty(ReturnPool(PoolName), PoolName,
                            [&](Pool& p) { return p.Resurrect(Position_x, Position_y, Position_z); });
}

SceneObject* Quarnel::Resurrect(const std::string& PoolName, float Position_x, float Position_y, float Position_z,
                                float Rotation_x, float Rotation_y, float Rotation_z, float Rotation_w) {
    return resurrectOrEmpty(ReturnPool(PoolName), PoolName, [&](Pool& p) {
        return p.Resurrect(Position_x, Position_y, Position_z, Rotation_x, Rotation_y, Rotation_z, Rotation_w);
    });
}

void Quarnel::Populate(const std::string& PoolName) {
    Pool* p = ReturnPool(PoolName);
    // For a missing pool the size 0 is never used: the overload called here looks the name up
    // again, finds nothing and logs the error.
    Populate(PoolName, p ? p->DefaultSize : 0, PopulateType::Set);
}

void Quarnel::Populate(const std::string& PoolName, int Size) { Populate(PoolName, Size, PopulateType::Set); }

void Quarnel::Populate(const std::string& PoolName, int Size, PopulateType Type) {
    // Success returns from inside the try, so the error line is reached both when the pool is
    // missing and when populating throws.
    try {
        if (Pool* p = ReturnPool(PoolName)) {
            p->Populate(Size, Type);
            return;
        }
    } catch (const std::exception&) {
    }
    Log::error("Populating the pool '" + PoolName + "' was unsuccessful. Are you sure the pool exists?");
}

void Quarnel::Purge(const std::string& PoolName) {
    try {
        if (Pool* p = ReturnPool(PoolName)) {
            p->Purge();
            return;
        }
    } catch (const std::exception&) {
    }
    Log::error("Purging the pool '" + PoolName + "' was unsuccessful. Are you sure the pool exists?");
}

void Quarnel::PurgeAll() {
    for (const auto& p : MasterPool)
        if (p) p->Purge();
}

void Quarnel::PopulateAll() {
    for (const auto& p : MasterPool)
        if (p) p->Populate();
}

void Quarnel::DestroyPool(const std::string& PoolName) {
    // Searches by hand instead of through ReturnPool because erase needs the iterator. The pool is
    // purged while still listed; after the erase, a raw pointer obtained from ReturnPool may
    // dangle, whereas a holder of the shared pointer keeps the record alive.
    auto it = std::find_if(MasterPool.begin(), MasterPool.end(),
                           [&](const std::shared_ptr<Pool>& p) { return p && p->Name == PoolName; });
    if (it == MasterPool.end()) {
        Log::error("Destroying the pool '" + PoolName + "' was unsuccessful. Are you sure the pool exists?");
        return;
    }
    (*it)->Purge();
    MasterPool.erase(it);
}

void Quarnel::DestroyAllPools() {
    // Reads the last entry afresh on each turn, so no iterator has to survive the removal. Null
    // entries are simply popped.
    while (!MasterPool.empty()) {
        if (MasterPool.back()) MasterPool.back()->Purge();
        MasterPool.pop_back();
    }
}

// ----------------------------------------------------------- content

engine::Json engine::FieldTraits<std::shared_ptr<Pool>>::get(const std::shared_ptr<Pool>& v) {
    // A null pool is written as JSON null, which set turns back into a null pool.
    if (!v) return nullptr;
    return Json{{"Name", v->Name},
                {"MaxSize", v->MaxSize},
                {"DefaultSize", v->DefaultSize},
                {"PooledObject", describeObjectRef(v->PooledObject.get())}};
}

void engine::FieldTraits<std::shared_ptr<Pool>>::set(std::shared_ptr<Pool>& v, const Json& j,
                                                     const FieldContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_object()) throw FieldError("expected a pool record");
    // Filled as a separate record and moved into v at the end, so an unknown member or a bad value
    // throws with v unchanged. Members absent from the JSON keep the defaults of a new Pool.
    auto p = std::make_shared<Pool>();
    for (const auto& [key, value] : j.items()) {
        if (key == "MaxSize")
            fieldFromJson(p->MaxSize, value, ctx);
        else if (key == "DefaultSize")
            fieldFromJson(p->DefaultSize, value, ctx);
        else if (key == "PooledObject")
            fieldFromJson(p->PooledObject, value, ctx);
        else if (key == "Name")
            fieldFromJson(p->Name, value, ctx);
        else
            throw FieldError("unknown pool member \"" + key + "\"");
    }
    v = std::move(p);
}

const engine::FieldCodec& engine::FieldTraits<std::shared_ptr<Pool>>::codec() {
    return customFieldCodec<std::shared_ptr<Pool>>();
}

void engine::FieldTraits<std::shared_ptr<Pool>>::remap(std::shared_ptr<Pool>& v, const RemapTable& t) {
    // The template is the only object reference in a pool. It is changed in place in the shared
    // record, which is why the copy constructor gives a copied registry records of its own.
    if (v) FieldTraits<Ref<SceneObject>>::remap(v->PooledObject, t);
}

ENGINE_REGISTER_COMPONENT(Quarnel, r) {
    r.field("EnemyesAnalisi", &Quarnel::EnemyesAnalisi);
    r.field("MasterPool", &Quarnel::MasterPool);
    r.method("KillAllInPool", &Quarnel::KillAllInPool);
    r.method("KillAllInAllPools", &Quarnel::KillAllInAllPools);
    r.method("PurgeAll", &Quarnel::PurgeAll);
    r.method("PopulateAll", &Quarnel::PopulateAll);
    r.method("DestroyPool", &Quarnel::DestroyPool);
    r.method("DestroyAllPools", &Quarnel::DestroyAllPools);
    r.method("autoAddPoolingObject", &Quarnel::autoAddPoolingObject);
    r.method("setNamePool", &Quarnel::setNamePool);
}
