// Type name -> constructor and destructor, for the types the loader builds.
// ConstructorPool types are built in place inside a loaded object;
// RuntimeAllocConstructorPool types are allocated on demand for the loader's
// "RUNTIME_ALLOC::" imports.
#pragma once
#include "vexo/include/cmn/vexo/symbolpool.h"

namespace VEXO {
class DynamicLoader;

typedef void (*InPlaceConstructor)(void *object, DynamicLoader &loader);
typedef void (*InPlaceDestructor)(void *object);
// Returns the new object; sets count (handed back to the destructor) and
// needsDestroy when the loader must destroy the object with itself.
typedef void *(*RuntimeAllocConstructor)(const char *properties, DynamicLoader &loader, int &count,
                                         bool &needsDestroy);
typedef void (*RuntimeAllocDestructor)(void *object, int count);

template <typename Ctor, typename Dtor>
class TypePool {
public:
    void AddType(const char *type, Ctor ctor, Dtor dtor) {
        mConstructors.AddSymbol(type, reinterpret_cast<void *>(ctor));
        mDestructors.AddSymbol(type, reinterpret_cast<void *>(dtor));
    }
    void RemoveType(const char *type) {
        mConstructors.RemoveSymbol(type);
        mDestructors.RemoveSymbol(type);
    }
    // Null when the type is not registered.
    Ctor FindConstructor(const char *type) { return reinterpret_cast<Ctor>(find(mConstructors, type)); }
    Dtor FindDestructor(const char *type) { return reinterpret_cast<Dtor>(find(mDestructors, type)); }
    void Empty() {
        mConstructors.Empty();
        mDestructors.Empty();
    }

private:
    static void *find(SymbolPool &pool, const char *type) {
        bool found = false;
        void *function = pool.Search(type, found);
        return found ? function : nullptr;
    }
    SymbolPool mConstructors;
    SymbolPool mDestructors;
};

class ConstructorPool : public TypePool<InPlaceConstructor, InPlaceDestructor> {};
class RuntimeAllocConstructorPool : public TypePool<RuntimeAllocConstructor, RuntimeAllocDestructor> {};
}  // namespace VEXO
