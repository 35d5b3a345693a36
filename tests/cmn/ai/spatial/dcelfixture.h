// Test support: a small closed subdivision built by hand from vertices and
// faces given as rings of vertex indices; every face's ring runs in the
// order given, its edges numbered face by face, and edges that run the same
// segment the other way are twins.  The arrays live in the object; `dcel`
// points at them.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "cmn/src/mathematics/voronoi.h"

struct DcelFixture {
    std::vector<DCELVERTEX> vertices;
    std::vector<DCELEDGE> edges;
    std::vector<DCELFACE> faces;
    DCEL dcel{};

    struct Face {
        std::vector<int32_t> ring;
        PLAYER *owner = nullptr;
    };

    DcelFixture(std::initializer_list<std::pair<int32_t, int32_t>> points, std::initializer_list<Face> rings) {
        for (auto [x, z] : points) {
            DCELVERTEX v{};
            v.xi = static_cast<int16_t>(x);
            v.zi = static_cast<int16_t>(z);
            v.x = x * 65536;
            v.z = z * 65536;
            v.index = static_cast<uint8_t>(vertices.size());
            vertices.push_back(v);
        }
        for (const Face &f : rings) {
            const auto first = static_cast<uint8_t>(edges.size());
            const auto n = static_cast<int32_t>(f.ring.size());
            for (int32_t i = 0; i < n; ++i) {
                DCELEDGE e{};
                e.start = static_cast<uint8_t>(f.ring[i]);
                e.end = static_cast<uint8_t>(f.ring[(i + 1) % n]);
                e.face = static_cast<uint8_t>(faces.size());
                e.next = static_cast<uint8_t>(first + (i + 1) % n);
                e.prev = static_cast<uint8_t>(first + (i + n - 1) % n);
                e.twin = VORONOI_NONE;
                e.index = static_cast<uint8_t>(edges.size());
                vertices[e.start].edge = e.index;
                edges.push_back(e);
            }
            DCELFACE face{};
            face.firstEdge = first;
            face.kind = VORONOI_INSERTED;
            face.owner = f.owner;
            faces.push_back(face);
        }
        for (DCELEDGE &e : edges)
            for (const DCELEDGE &o : edges)
                if (o.start == e.end && o.end == e.start) e.twin = o.index;
        bind();
    }

    // Points the header at the arrays (after changing any of them).
    void bind() {
        dcel.vertices = vertices.data();
        dcel.vertexCount = dcel.vertexCapacity = static_cast<uint8_t>(vertices.size());
        dcel.edges = edges.data();
        dcel.edgeCount = dcel.edgeCapacity = static_cast<uint8_t>(edges.size());
        dcel.sites = faces.data();
        dcel.siteCount = dcel.siteCapacity = static_cast<uint8_t>(faces.size());
        dcel.state = VORONOI_CLOSED;
    }
};
