// The framework's root object and runtime classes: every class that is stored in an archive
// registers its name, schema and factory so that a reader can create it from the name it finds
// in the stream, and can check that what it read is the class it expected.
#pragma once

#include "platform/core/wintypes.h"

#include <type_traits>

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    UINT m_wSchema;                    // 0xFFFF: the class cannot be stored
    CObject* (*m_pfnCreateObject)();   // null: the class cannot be created by name
    CRuntimeClass* (*m_pfnGetBaseClass)();

    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }

    // A class registered under that exact name (names are case-sensitive, as stored), or null.
    static CRuntimeClass* FromName(const char* name);
    static void Register(CRuntimeClass* cls);
};

// Registers a class at start-up; IMPLEMENT_DYNAMIC and friends make one per class. A class lives
// in the program only when its implementation file is linked, which any use of the class does.
struct CRuntimeClassRegistrar {
    explicit CRuntimeClassRegistrar(CRuntimeClass* cls) { CRuntimeClass::Register(cls); }
};

class CObject {
public:
    virtual ~CObject() = default;

    static CRuntimeClass* GetThisClass();
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* cls) const;
    bool IsSerializable() const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                  \
public:                                                              \
    static CRuntimeClass* GetThisClass();                            \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                \
    DECLARE_DYNAMIC(class_name)                                      \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define TESS_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, factory)               \
    CRuntimeClass* class_name::GetThisClass()                                             \
    {                                                                                     \
        static CRuntimeClass rc{#class_name, (schema), (factory), &base_name::GetThisClass}; \
        return &rc;                                                                       \
    }                                                                                     \
    CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); } \
    static const CRuntimeClassRegistrar tess_registrar_##class_name(class_name::GetThisClass());

#define IMPLEMENT_DYNAMIC(class_name, base_name) \
    TESS_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                                 \
    CObject* class_name::CreateObject() { return new class_name; }                 \
    TESS_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_name, schema)                            \
    CObject* class_name::CreateObject() { return new class_name; }                 \
    TESS_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, &class_name::CreateObject)

template <class T>
concept CObjectDerived = std::is_base_of_v<CObject, T>;
