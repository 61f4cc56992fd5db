/*
 * Gives each physics test its own small runtime, helpers to put simple objects in it, and a
 * component that writes down the physics callbacks those objects get. A test builds its scene
 * first, attaches a log to the objects it cares about, advances time in 0.02 s frames and then
 * reads poses and log counts. Googletest constructs a new fixture object per test, so the runtime
 * member starts and ends with that test. A log attached after stepping has missed the earlier
 * callbacks.
 */
#pragma once
// Shared helpers for the physics tests: a throwaway runtime stepped one fixed step per frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace sp::test {

// Records every contact and trigger callback its object receives.
class EventLog : public Component {
public:
    struct Entry {
        std::string what;   // "CE", "CS", "CX", "TE", "TS", "TX"
        std::string other;  // name of the other collider's object
        // Left default-constructed for trigger entries, because those callbacks pass just a
        // collider.
        Collision collision;
    };
    std::vector<Entry> entries;
    int count(const std::string& what) const {
        int n = 0;
        for (auto& e : entries) n += e.what == what;
        return n;
    }
    int count(const std::string& what, const std::string& other) const {
        int n = 0;
        for (auto& e : entries) n += e.what == what && e.other == other;
        return n;
    }
    // Returns the oldest match, or null. The pointer goes into entries, so a callback logged later
    // can reallocate the vector and leave it dangling; finish reading before stepping again.
    const Entry* first(const std::string& what) const {
        for (auto& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }
    void OnCollisionEnter(const Collision& c) override { add("CE", c); }
    void OnCollisionStay(const Collision& c) override { add("CS", c); }
    void OnCollisionExit(const Collision& c) override { add("CX", c); }
    void OnTriggerEnter(Collider* o) override { entries.push_back({"TE", o->gameObject()->name, {}}); }
    void OnTriggerStay(Collider* o) override { entries.push_back({"TS", o->gameObject()->name, {}}); }
    void OnTriggerExit(Collider* o) override { entries.push_back({"TX", o->gameObject()->name, {}}); }

private:
    void add(const char* w, const Collision& c) {
        // A contact without a collider is logged as "?", so the count by kind includes it but the
        // count by object name does not.
        entries.push_back({w, c.collider ? c.collider->gameObject()->name : std::string("?"), c});
    }
};

struct PhysicsFixture : ::testing::Test {
    static RuntimeOptions opts() {
        RuntimeOptions o;
        o.persistent = false;
        o.seed = 7;
        return o;
    }
    Runtime rt{opts()};

    // 50 steps make one simulated second.
    void steps(int n) { rt.RunFrames(n, 0.02f); }

    // The terrain extends from its object's position towards +x and +z, so shifting it by half the
    // size centres it on the origin: size 200 covers -100 to 100.
    GameObject* ground(float size = 200, int layer = 0) {
        GameObject* g = GameObject::Create("Ground");
        g->layer = layer;
        g->transform()->SetPosition(Vector3(-size / 2, 0, -size / 2));
        g->AddComponent<TerrainCollider>()->SetTerrainData(TerrainCollider::Flat(size, size, 3));
        return g;
    }
    // The position is the box's centre, so a unit box resting on ground at y 0 settles near y 0.5.
    Rigidbody* box(const std::string& name, const Vector3& pos, const Vector3& size = Vector3::one(), float mass = 1,
                   int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider>()->SetSize(size);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
    // Has no Rigidbody, which makes it static; query hits on it report a null rigidbody.
    GameObject* wall(const std::string& name, const Vector3& pos, const Vector3& size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
};

}  // namespace sp::test
