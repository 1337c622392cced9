// Makes sure every class a drawing's archive may name is registered (see the .cpp for why).
#pragma once

void LinkDrawingClasses();
