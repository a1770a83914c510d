/*
 * Walks the live scenes and flattens them into the lists the window draws from. Gather clears the
 * picture and sends each root of the active and the kept scene through Gatherer::Visit, which
 * settles the object's alpha, sorts its components by type into the Add methods and then goes on
 * to the children. The root's name decides once, for its whole subtree, whether positions are
 * pixels or world points. Texts, tap targets and the stick are stored as pointers into the world,
 * so a picture must not be used after those objects are gone.
 */
#include "window/Picture.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "data/Storage.h"
#include "engine/Physics.h"
#include "engine/Sqlite.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/Joystick.h"
#include "restaurant/flow/LevelManager.h"
#include "window/Looks.h"

namespace window {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Fainter than this is not drawn at all.
constexpr float kInvisible = 0.02f;
// The root whose children are laid out in screen pixels.
constexpr std::string_view kCanvasName = "Canvas";

// Read from the right: scale first, then rotation, then the move. Another order would skew the
// object or swing it around the origin.
glm::mat4 Pose(const Transform& t) {
    return glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation()) *
           glm::scale(glm::mat4(1.f), t.lossyScale());
}

// The size is applied before the offset, so the offset is not stretched by it. Offset y 0.14 with
// height 0.28 puts the underside at the pose's origin.
glm::mat4 Place(const glm::mat4& pose, const Vector3& offset, const Vector3& size) {
    return pose * glm::translate(glm::mat4(1.f), offset) * glm::scale(glm::mat4(1.f), size);
}

class Gatherer {
  public:
    explicit Gatherer(Picture& out) : out_(out) {}

    // `alpha` is passed by value: a group's factor reaches the object and its children but not its
    // siblings. A group of 0.5 inside another of 0.5 draws at 0.25.
    void Visit(const Transform& t, bool onCanvas, float alpha) {
        const GameObject& go = t.gameObject();
        if (!go.activeInHierarchy()) return;
        // Groups are gathered in a pass of their own, because a renderer or text may come before
        // the group in the component list and must still get its alpha.
        for (const auto& c : go.components()) {
            if (!c || !c->isActiveAndEnabled()) continue;
            if (auto* stick = dynamic_cast<const platform::Joystick*>(c.get())) {
                // Drawn from its state, not from its images.
                out_.joystick = stick;
                // Leaves before the children are visited, so the images below the stick are not
                // gathered either.
                return;
            }
            if (auto* group = dynamic_cast<const engine::CanvasGroup*>(c.get()))
                alpha *= group->alpha();
        }
        // Drops the whole subtree, tappables included, so a faded-out button is not in the
        // tappable list.
        if (alpha < kInvisible) return;
        // Both are held back until all components are seen, so a button with its own image becomes
        // one tappable in that image's colour and not a tappable plus a panel.
        engine::Selectable* tappable = nullptr;
        const engine::Image* image = nullptr;
        for (const auto& c : go.components()) {
            if (!c || !c->isActiveAndEnabled()) continue;
            engine::Component* comp = c.get();
            if (auto* r = dynamic_cast<const engine::Renderer*>(comp)) {
                AddLook(go, r->material().color() * Color(1.f, 1.f, 1.f, alpha));
            } else if (auto* text = dynamic_cast<const engine::Text*>(comp)) {
                // An empty text would still get its padded plate in the overlay.
                if (!text->text().empty())
                    out_.labels.push_back({At(t, onCanvas), onCanvas, &text->text(),
                                           text->color() * Color(1.f, 1.f, 1.f, alpha)});
            } else if (auto* img = dynamic_cast<const engine::Image*>(comp)) {
                image = img;
            } else if (auto* sel = dynamic_cast<engine::Selectable*>(comp)) {
                tappable = sel;
            } else if (dynamic_cast<const LevelManager*>(comp)) {
                // Only the position is used; the object's rotation and scale do not affect the
                // floor.
                AddSolid(
                    SolidShape::Box,
                    Place(glm::translate(glm::mat4(1.f), t.position()), kFloorCenter, kFloorSize),
                    kFloorColor);
            } else if (auto* box = dynamic_cast<const engine::BoxCollider*>(comp)) {
                if (const ZoneLook* zone = ZoneLookFor(go.name())) AddZone(*box, *zone);
            }
        }
        if (onCanvas && (tappable || image))
            AddCanvasElement(go, tappable, image, alpha);
        else if (image)
            AddWorldImage(go, *image, alpha);
        for (const Transform* child : t.children()) Visit(*child, onCanvas, alpha);
    }

  private:
    Vector3 At(const Transform& t, bool onCanvas) const {
        // On the canvas the anchored position is added to the transform's position; without a
        // RectTransform the position stands alone.
        Vector3 p = t.position();
        if (onCanvas)
            if (auto* rect = t.gameObject().GetComponent<engine::RectTransform>())
                p += Vector3(rect->anchoredPosition(), 0.f);
        return p;
    }

    void AddSolid(SolidShape shape, const glm::mat4& model, const Color& color) {
        // From alpha 0.99 up a solid counts as opaque; below that it goes to the translucent list.
        if (color.a < kInvisible) return;
        (color.a < 0.99f ? out_.translucent : out_.opaque).push_back({shape, model, color});
    }

    // A vertical capsule standing on `base`.
    void AddCapsule(const Vector3& base, float radius, float height, const Color& color) {
        // Keeps the middle part from going negative. Radius 0.4 and height 1.8 give a cylinder 1.0
        // high centred at 0.9, with spheres centred at 0.4 and 1.4. At height 0.8 the cylinder is
        // flat and the spheres coincide.
        height = std::max(height, 2.f * radius);
        const Vector3 d(2.f * radius);
        const float middle = height - 2.f * radius;
        const glm::mat4 at = glm::translate(glm::mat4(1.f), base);
        AddSolid(SolidShape::Cylinder,
                 Place(at, Vector3(0.f, radius + middle * 0.5f, 0.f), Vector3(d.x, middle, d.z)),
                 color);
        AddSolid(SolidShape::Sphere, Place(at, Vector3(0.f, radius, 0.f), d), color);
        AddSolid(SolidShape::Sphere, Place(at, Vector3(0.f, height - radius, 0.f), d), color);
    }

    void AddLook(const GameObject& go, const Color& color) {
        const Look& look = LookFor(go.name());
        const Transform& t = go.transform();
        const Transform* parent = t.parent();
        switch (look.fit) {
            case Fit::Fixed:
                AddSolid(look.shape, Place(Pose(t), look.offset, look.size), color);
                return;
            case Fit::Body: {
                auto* box =
                    parent ? parent->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
                // Without a parent or its box collider, the table's size is used in the object's
                // own pose.
                if (!box) {
                    AddSolid(look.shape, Place(Pose(t), look.offset, look.size), color);
                    return;
                }
                // Standing on the floor under the station, as big as its collider.
                const Vector3 size = box->size;
                // Half the height as y puts the underside at the parent's origin, whatever the
                // collider's own centre height: a box 1.2 high is centred at 0.6. The pose is the
                // parent's, so the look's own transform plays no part.
                const Vector3 offset(box->center.x, size.y * 0.5f, box->center.z);
                AddSolid(look.shape, Place(Pose(*parent), offset, size), color);
                return;
            }
            case Fit::Character: {
                auto* capsule =
                    parent ? parent->gameObject().GetComponent<engine::CapsuleCollider>() : nullptr;
                if (!capsule) {
                    // The fallback takes only the position from the transform: the "Body" look is
                    // 0.8 wide and 1.8 high, so radius 0.4, standing on that point.
                    AddCapsule(t.position(), look.size.x * 0.5f, look.size.y, color);
                    return;
                }
                const engine::WorldShape shape = capsule->worldShape();
                // The half segment ends at the centre of a cap, so the radius is added: 0.5 and
                // 0.4 give a height of 1.8. Half of that below the centre is the base AddCapsule
                // expects.
                const float height = 2.f * (shape.halfSegment + shape.radius);
                AddCapsule(shape.center - Vector3(0.f, height * 0.5f, 0.f), shape.radius, height,
                           color);
                return;
            }
            case Fit::Icon:
            case Fit::IconBack:
                out_.icons.push_back({t.position(), color, look.fit == Fit::IconBack});
                return;
        }
    }

    void AddZone(const engine::BoxCollider& box, const ZoneLook& zone) {
        const engine::WorldShape shape = box.worldShape();
        // The extents are half sizes. The result is already in world space, hence the identity
        // pose in the call below.
        Vector3 size = shape.extents * 2.f;
        Vector3 center = shape.center;
        if (zone.flat) {
            // The centre is raised by half the thickness, so the tile rests on the height of the
            // object's origin.
            size.y = 0.04f;
            center.y = box.transform().position().y + 0.02f;
        }
        AddSolid(SolidShape::Box, Place(glm::mat4(1.f), center, size), zone.color);
    }

    void AddWorldImage(const GameObject& go, const engine::Image& image, float alpha) {
        const float fill = image.fillAmount();
        if (fill <= 0.f) return;
        const Transform& t = go.transform();
        if (const PadFillLook* pad = PadFillFor(go.name())) {
            // Fills the pad from its left edge, just above its look.
            const Transform* parent = t.parent();
            auto* box = parent ? parent->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
            // The factor leaves a narrow rim of the pad uncovered: a collider 2.5 wide gives a
            // fill 2.4 wide at most.
            const Vector3 full =
                box ? Vector3(box->size.x, 0.f, box->size.z) * 0.96f : Vector3(2.4f, 0.f, 2.4f);
            // The offset below keeps the left edge still while the width grows. With full width
            // 2.4 and fill 0.25 the box is 0.6 wide and centred at -0.9, so it runs from -1.2 to
            // -0.6.
            const Vector3 size(full.x * fill, 0.05f, full.z);
            AddSolid(SolidShape::Box,
                     Place(Pose(t), Vector3(-full.x * 0.5f + size.x * 0.5f, 0.03f, 0.f), size),
                     pad->color * Color(1.f, 1.f, 1.f, alpha));
            return;
        }
        out_.bars.push_back(
            {t.position(), false, fill, image.color() * Color(1.f, 1.f, 1.f, alpha), {60.f, 8.f}});
    }

    void AddCanvasElement(const GameObject& go, engine::Selectable* tappable,
                          const engine::Image* image, float alpha) {
        const Transform& t = go.transform();
        const Vector3 at = At(t, true);
        // Stands in for elements without a RectTransform; either size is then scaled by the
        // transform and centred on `at`.
        engine::Vector2 size(100.f);
        if (auto* rect = go.GetComponent<engine::RectTransform>()) size = rect->sizeDelta();
        size *= engine::Vector2(t.lossyScale());
        const engine::Vector2 min = engine::Vector2(at) - size * 0.5f;
        const engine::Vector2 max = engine::Vector2(at) + size * 0.5f;
        const Color color = image ? image->color() : Color(0.9f, 0.9f, 0.9f, 1.f);
        if (tappable) {
            // Colour and alpha stay apart here, since the overlay dims the alpha of a disabled
            // element and uses it for the border too.
            Tappable tap{min, max, tappable, color, alpha};
            if (auto* toggle = dynamic_cast<const engine::Toggle*>(tappable)) {
                tap.isToggle = true;
                tap.isOn = toggle->isOn();
            }
            out_.tappables.push_back(tap);
        } else {
            // `image` cannot be null here: Visit calls this with a tappable, an image or both.
            out_.panels.push_back(
                {min, max, color * Color(1.f, 1.f, 1.f, alpha), image->fillAmount()});
        }
    }

    Picture& out_;
};

}  // namespace

// vector::clear keeps the capacity, so a picture that is filled again can reuse its memory.
void Picture::Clear() {
    opaque.clear();
    translucent.clear();
    labels.clear();
    bars.clear();
    icons.clear();
    panels.clear();
    tappables.clear();
    joystick = nullptr;
    notice = {};
}

void Gather(engine::World& world, Picture& out) {
    out.Clear();
    Gatherer gatherer(out);
    const engine::Scene& active = world.ActiveScene();
    // The kept scene comes second, so its entries follow the active scene's in each list, and its
    // stick, if it has one, replaces the earlier one.
    for (const engine::Scene* scene : {&active, &world.KeptScene()})
        for (const Transform* root : scene->Roots())
            gatherer.Visit(*root, root->gameObject().name() == kCanvasName, 1.f);
    // Set after Clear has emptied it, so the notice goes away on the next gather once saving
    // works.
    if (!engine::SqliteKv::Saving()) out.notice = Storage::kCannotSaveNotice;
}

}  // namespace window
