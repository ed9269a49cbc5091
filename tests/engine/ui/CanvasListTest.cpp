/*
 * Compares the interface's canvas list with a plain scan of the world's roots after each of a
 * table of changes. Every case begins by clearing the world, then makes two canvases and a holder
 * without one, applies its change and compares at once and again after a frame. No case states its
 * expected list: the scan supplies it, so a new case needs only a name and a change.
 */
#include "UiFixture.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <functional>

using engine::Canvas;
using engine::GameObject;

namespace {

class CanvasList : public test::UiWorld {
protected:
    // The order is set after the component is added, so a canvas may join the list before its
    // final order is known. An inactive object is created so from the start and is not switched
    // off later.
    Canvas* MakeCanvas(const std::string& name, int order, bool active = true) {
        GameObject* o = world.CreateObject(name, nullptr, active);
        Canvas* c = o->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // What the interface must see: the first canvas of every active root, enabled, by sorting
    // order then creation, read straight from the world's roots.
    std::vector<Canvas*> Scanned() {
        std::vector<Canvas*> out;
        // Only the root's first canvas counts: if that one is disabled, an enabled second one does
        // not bring the root in. A root has no parent, so its own active flag is enough.
        for (GameObject* o : world.roots())
            if (auto* c = o->GetComponent<Canvas>(); c && c->enabled() && o->activeSelf()) out.push_back(c);
        std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->gameObject().serial() < b->gameObject().serial();
        });
        return out;
    }
    // Comparing names instead of pointers lets a failure print both orders readably.
    static std::string Names(const std::vector<Canvas*>& list) {
        std::string out;
        for (Canvas* c : list) out += c->gameObject().name() + " ";
        return out;
    }
};

// The interface keeps its own list of canvases instead of looking through every root each
// frame; whatever happens to a canvas, the list must agree with such a look.
TEST_F(CanvasList, FollowsCanvasesJoiningAndLeaving) {
    struct Case {
        const char* what;
        std::function<void(Canvas& main, Canvas& popup, GameObject& holder)> change;
    };
    const Case cases[] = {
        {"nothing changed", [](Canvas&, Canvas&, GameObject&) {}},
        {"canvas object switched off",
         [](Canvas& m, Canvas&, GameObject&) { m.gameObject().SetActive(false); }},
        {"canvas switched off and on",
         [](Canvas& m, Canvas&, GameObject&) {
             // Both switches happen with no frame between them, so the canvas must be listed once
             // afterwards, neither lost nor doubled.
             m.gameObject().SetActive(false);
             m.gameObject().SetActive(true);
         }},
        {"canvas component disabled", [](Canvas& m, Canvas&, GameObject&) { m.SetEnabled(false); }},
        {"sorting order changed", [](Canvas& m, Canvas&, GameObject&) { m.sortingOrder = 5; }},
        {"canvas made a child",
         [](Canvas& m, Canvas&, GameObject& h) { m.transform().SetParent(&h.transform()); }},
        {"child canvas made a root again",
         [](Canvas& m, Canvas&, GameObject& h) {
             m.transform().SetParent(&h.transform());
             m.transform().SetParent(nullptr);
         }},
        {"canvas that was never active switched on",
         [this](Canvas&, Canvas&, GameObject&) {
             // Order -1 puts it before Main at 0, so waking must insert it in front: Late, Main,
             // Popup.
             MakeCanvas("Late", -1, false)->gameObject().SetActive(true);
         }},
        {"canvas that was never active stays off",
         [this](Canvas&, Canvas&, GameObject&) { MakeCanvas("Off", -1, false); }},
        {"canvas woken under a parent and taken out",
         [this](Canvas&, Canvas&, GameObject& h) {
             // The canvas is added while its object is a child, so it becomes a root's canvas only
             // through the change of parent.
             GameObject* o = world.CreateObject("Inner", &h.transform());
             o->AddComponent<Canvas>();
             o->transform().SetParent(nullptr);
         }},
        {"canvas copied", [this](Canvas& m, Canvas&, GameObject&) { world.Instantiate(m.gameObject()); }},
        {"canvas copied under a parent",
         [this](Canvas& m, Canvas&, GameObject& h) { world.Instantiate(m.gameObject(), &h.transform()); }},
        {"canvas destroyed", [this](Canvas&, Canvas& p, GameObject&) { world.Destroy(&p.gameObject()); }},
        {"canvas component destroyed", [this](Canvas& m, Canvas&, GameObject&) { world.Destroy(&m); }},
        {"second canvas on an object whose first is disabled",
         [](Canvas& m, Canvas&, GameObject&) {
             // Main drops out although its second canvas is enabled, leaving only Popup.
             m.SetEnabled(false);
             m.gameObject().AddComponent<Canvas>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Destruction takes effect in the frame that follows, so the roots can be walked while
        // they are marked. That frame must run before the new objects are made, or the last case's
        // canvases would still be there.
        for (GameObject* o : world.roots()) world.Destroy(o);
        Frame();
        Canvas* main = MakeCanvas("Main", 0);
        Canvas* popup = MakeCanvas("Popup", 1);
        GameObject* holder = world.CreateObject("Holder");
        c.change(*main, *popup, *holder);
        // The first pass looks right after the change, with destruction still pending; the second
        // looks once a frame has carried it out.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(Names(ui->Canvases(world)), Names(Scanned())) << (pass ? "after the frame" : "");
            Frame(); // destruction takes effect
        }
    }
}

} // namespace
