// What the editing view needs of the framework's document: the drawing it holds. The
// application's wx document implements it; the view finds it on the document it is given.
#pragma once

class CDrawDoc;

class IDrawDocumentSource {
public:
    virtual ~IDrawDocumentSource() = default;
    virtual CDrawDoc& Doc() = 0;
};
