/*
 * Keeps the list of registered runtime classes and answers questions about an object's class. A
 * class is identified by the address of its one CRuntimeClass, and base classes are reached by
 * following the base function pointers.
 */
#include "platform/archive/object.h"

#include <cstring>
#include <vector>

namespace {

std::vector<CRuntimeClass*>& Registry()
{
    // Built on first use, because registrars in other source files run during start-up in no fixed
    // order.
    static std::vector<CRuntimeClass*> classes;
    return classes;
}

} // namespace

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c != nullptr; c = c->GetBaseClass())
        if (c == base)
            return true;
    return false;
}

CRuntimeClass* CRuntimeClass::FromName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // If two classes share a name, the one registered first is found.
    for (CRuntimeClass* c : Registry())
        if (std::strcmp(c->m_lpszClassName, name) == 0)
            return c;
    return nullptr;
}

void CRuntimeClass::Register(CRuntimeClass* cls)
{
    for (CRuntimeClass* c : Registry())
        if (c == cls)
            return;
    Registry().push_back(cls);
}

CRuntimeClass* CObject::GetThisClass()
{
    static CRuntimeClass rc{"CObject", 0xFFFF, nullptr, nullptr};
    return &rc;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

void CObject::Serialize(CArchive&)
{
}

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

bool CObject::IsSerializable() const
{
    // 0xFFFF is what IMPLEMENT_DYNAMIC and IMPLEMENT_DYNCREATE set, so only classes with a real
    // schema pass.
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}
