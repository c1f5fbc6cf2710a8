#pragma once

namespace scurry {
class SceneObject;
}  // namespace scurry

namespace scurry::game {

/// What a chair or a ball calls on the object it touches, when that object carries a component that
/// implements it: the touched object may push the chair or the ball away.
class IObjects {
public:
    virtual ~IObjects() = default;
    /// `chair` ran into this object.
    virtual void chair(SceneObject& chair) = 0;
    /// `ball` ran into this object.
    virtual void dop(SceneObject& ball) = 0;
};

}  // namespace scurry::game
