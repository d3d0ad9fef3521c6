#pragma once

// When a reply that comes back late may still change a window. Each window keeps the rule
// it has always had; these are the three kinds in use, written once. Replies that report
// a write the server may have committed (publication, undo, login) are never dropped:
// they go through none of these.

// The reply of the last request asked for wins; earlier ones are dropped.
class UltimoPedido {
public:
    int nuevo() { return ++ultimo; }
    bool vigente(int pedido) const { return pedido == ultimo; }

private:
    int ultimo = 0;
};

// Replies apply in the order they were asked for: one older than the last applied is
// dropped, a newer one applies even when a still newer request is out.
class OrdenPedidos {
public:
    int nuevo() { return ++pedidos; }
    bool aplicar(int pedido)
    {
        if (pedido < aplicado)
            return false;
        aplicado = pedido;
        return true;
    }

private:
    int pedidos = 0;
    int aplicado = 0;
};

// A reply is for what was asked (a day, a game and day, a whole computation): it may
// change the window only while the window still shows that.
template <typename Pedido> bool paraLoMostrado(const Pedido& pedido, const Pedido& mostrado)
{
    return pedido == mostrado;
}
