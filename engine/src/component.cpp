#include "engine/component.h"

#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "game_internals.h"

namespace engine {

Component::~Component() = default;

SceneObject& Component::object() const {
    if (!owner_ || !isPresent()) throw MissingReferenceError("the component is not attached to a live object");
    return *owner_;
}

const ClassInfo& Component::classInfo() const {
    return info_ ? *info_ : ClassRegistry::instance().of<Component>();
}

const std::string& Component::className() const {
    if (info_) return info_->name;
    static thread_local std::string name;
    name = ClassRegistry::instance().nameOf(typeid(*this));
    return name;
}

std::string Component::describe() const {
    return className() + " on '" + (owner_ ? owner_->name() : std::string("(no object)")) + "'";
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_ || destroyed_) return;
    if (on) {
        if (owner_->activeInHierarchy()) owner_->game().awakeAndEnable(this);
    } else {
        owner_->game().disableComponent(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return owner_ && !destroyed_ && enabled_ && owner_->activeInHierarchy();
}

void Component::invoke(const std::string& method, float delay) {
    if (!owner_) {
        Log::error("Invoke of '" + method + "' ignored: " + className() + " is not attached to an object");
        return;
    }
    owner_->game().scheduleInvoke(*this, method, delay, -1);
}

void Component::invokeRepeating(const std::string& method, float delay, float rate) {
    if (!owner_) {
        Log::error("InvokeRepeating of '" + method + "' ignored: " + className() + " is not attached to an object");
        return;
    }
    owner_->game().scheduleInvoke(*this, method, delay, rate < 0 ? 0 : rate);
}

void Component::cancelInvoke() {
    for (auto& c : invokes_) c->cancelled = true;
    invokes_.clear();
}

void Component::cancelInvoke(const std::string& method) {
    std::erase_if(invokes_, [&](const std::shared_ptr<DelayedCall>& c) {
        if (c->method != method) return false;
        c->cancelled = true;
        return true;
    });
}

bool Component::isInvoking() const { return !invokes_.empty(); }

bool Component::isInvoking(const std::string& method) const {
    for (const auto& c : invokes_)
        if (c->method == method && !c->cancelled) return true;
    return false;
}

bool Component::callMethod(const std::string& method, const Arg& arg) {
    const MethodInfo* m = info_ ? info_->method(method) : nullptr;
    if (!m) {
        Log::error(describe() + " has no method '" + method + "'");
        return false;
    }
    if (owner_) owner_->game().guarded(this, method.c_str(), [&] { m->call(*this, arg); });
    else m->call(*this, arg);
    return true;
}

RoutineHandle Component::startRoutine(Routine r) {
    if (!owner_ || !isPresent()) {
        Log::error("Routine of " + className() + " ignored: the component is not attached to an object");
        auto s = std::make_shared<RoutineState>();
        s->finished = true;
        return RoutineHandle(s);
    }
    return owner_->game().startRoutine(*this, std::move(r));
}

void Component::stopRoutine(RoutineHandle& h) { h.stop(); }

void Component::stopAllRoutines() {
    auto list = routines_;
    for (auto& s : list) GameInternals::stopRoutine(s);
}

void Component::sendMessage(const std::string& method, const Arg& arg) const {
    if (owner_) owner_->sendMessage(method, arg);
}

const std::string& Component::name() const {
    static const std::string none;
    return owner_ ? owner_->name() : none;
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return owner_ ? owner_->tag() : untagged;
}

bool Component::compareTag(std::string_view t) const { return tag() == t; }

}  // namespace engine
