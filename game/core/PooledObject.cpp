/*
 * Links an object's destruction to the pool's lists through SCR_Pool::Forget.
 */
#include "game/core/PooledObject.h"

#include "game/core/SCR_Pool.h"

void PooledObject::OnDestroy() {
    SCR_Pool::Forget(gameObject());
}
